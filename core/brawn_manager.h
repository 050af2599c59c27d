#pragma once
// The player's profile: coins, stamina ("brawns"), unlocked levels, the one-time pack, the three
// upgrade levels and the two volumes. The only owner of these keys; every change is written to
// the key-value store and flushed at once. Views listen to its change signals instead of being
// refreshed by whoever changed the profile. An operation that changes several values (a
// purchase, a reward) runs them in one Batch, so a kill leaves all of them or none.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"

namespace deckhand {

class BrawnManager {
 public:
  static BrawnManager& Instance();
  static void Reset();  // a fresh instance with nothing cached (tests, relaunch in-process)

  // Raised after every stored change, with the new value; they outlive Reset, so listeners stay.
  static inline engine::Event<std::int32_t> coinsChanged;
  static inline engine::Event<std::int32_t> brawnsChanged;
  static inline engine::Event<> packChanged;  // the one-time pack's claim state
  static inline engine::Event<std::int32_t> guideStepChanged;  // the guided start's next step

  std::int32_t coins = 0;
  std::string CoinsPPName = "FishCoins";
  std::int32_t brawns = -1;
  std::string BrawnsPPName = "FishBrawns";
  std::int32_t BrawnsMax = 10;
  std::string getBrawnsTime;
  std::string BrawnsTimePPName = "FishBrawnsTime";
  float musicValue = 1.0f;
  std::string MusicPPName = "GameMusicValue";
  float soundValue = 1.0f;
  std::string SoundPPName = "GameSoundValue";
  std::int32_t tempLevelId = 1;
  std::string levelSaveName = "FishLevels";
  std::int32_t levels = 1;
  std::string SavePackGetState = "FishPackGetState";
  std::int32_t packGetState = 0;
  std::string knifeLevelSaveName = "FishKnifeUpgradeIndex";
  std::int32_t knifeLevel = 0;
  std::string rodLevelSaveName = "FishRodUpgradeIndex";
  std::int32_t rodLevel = 0;
  std::string hookLevelSaveName = "FishHookUpgradeIndex";
  std::int32_t hookLevel = 0;
  // The guided start of a new profile: the next step to point at (FirstMinuteStep in
  // core/first_minute.h). Absent on a profile older than the guide: that player knows the game.
  std::string guideStepSaveName = "FirstMinuteStep";
  // The catch not yet sold (unscaled and scaled fish), as JSON text kept by the catch.
  std::string holdSaveName = "FishHold";

  // Runs `body` as one profile transaction (engine::Prefs::Batch): the changes it makes are
  // stored together before this returns, or none is. On failure the cache is dropped and the
  // change signals announce the stored values again, so nothing shows what was rolled back.
  // True once committed.
  bool Batch(const std::function<void()>& body);

  std::int32_t Coins();
  void SetCoins(std::int32_t value);
  void AddCoins(std::int32_t coinsNum);
  void DelCoins(std::int32_t coinsNum);

  std::int32_t Brawns();
  void SetBrawns(std::int32_t value);
  void AddBrawns(std::int32_t brawnNum);
  void AddBrawnByTime(std::int32_t brawnNum);

  std::string GetBrawnsTime();
  void SetGetBrawnsTime(const std::string& value);

  float MusicValue();
  void SetMusicValue(float value);
  void ChangeMusicValue(std::int32_t value);
  float SoundValue();
  void SetSoundValue(float value);
  void ChangeSoundValue(std::int32_t value);

  std::int32_t Levels();
  void SetLevels(std::int32_t value);
  void NextLevel();

  std::int32_t PackGetState();
  void SetPackGetState(std::int32_t value);
  void GetPack();
  bool IsGetPack();

  // The guided start's step; a profile without one reads as finished (the last step).
  std::int32_t GuideStep();
  void SetGuideStep(std::int32_t value);
  // Starts the guide on a new profile: sets step 0 unless a step is stored already.
  void StartGuide();

  std::string Hold();
  void SetHold(const std::string& json);

  std::int32_t KnifeLevel();
  void SetKnifeLevel(std::int32_t value);
  void UpgradeKnifeLevel();
  std::int32_t RodLevel();
  void SetRodLevel(std::int32_t value);
  void UpgradeRodLevel();
  // The catch log: how many fish of a kind (by its fishName) were ever caught, under the key
  // `catchLogPrefix` followed by the name; 0 for a kind never caught.
  std::string catchLogPrefix = "FishCaught";
  std::int32_t CaughtCount(const std::string& fishName);
  void AddCaught(const std::string& fishName);

  std::int32_t HookLevel();
  void SetHookLevel(std::int32_t value);
  void UpgradeHookLevel();

 private:
  std::int32_t CachedInt(std::int32_t& cache, std::int32_t notLoaded, const std::string& key);
  void StoreInt(std::int32_t& cache, const std::string& key, std::int32_t value);
  void AfterRollback();
};

}  // namespace deckhand
