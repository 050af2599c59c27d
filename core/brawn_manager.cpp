/*
 * Keeps the player's profile over the key-value store: setters write a value, flush it and, for
 * the values that have a signal, raise it afterwards. Coins, stamina and the level counts are
 * cached; volumes, pack state and guide step are read again at each call. Batch groups several
 * setters into one commit, and when that fails AfterRollback empties the caches and announces
 * stored values. A setter inside a batch signals before the commit, so listeners may briefly see a
 * value that is later withdrawn.
 */
#include "core/brawn_manager.h"

#include <memory>

#include "core/saturating.h"
#include "engine/core/process_reset.h"
#include "core/first_minute.h"
#include "engine/prefs/prefs.h"

namespace deckhand {
namespace {
std::unique_ptr<BrawnManager>& Slot() {
  static std::unique_ptr<BrawnManager> instance;
  return instance;
}
engine::KeyValueStore& Store() { return engine::Prefs::Instance(); }
}  // namespace

BrawnManager& BrawnManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<BrawnManager>();
  return *Slot();
}

// The next Instance() builds a new object whose caches hold their not-loaded marks, so values come
// from the store again.
void BrawnManager::Reset() { Slot().reset(); }

// A cache equal to its not-loaded mark is read again; the result is the same either way.
std::int32_t BrawnManager::CachedInt(std::int32_t& cache, std::int32_t notLoaded, const std::string& key) {
  if (cache == notLoaded) cache = Store().GetInt(key);
  return cache;
}

void BrawnManager::StoreInt(std::int32_t& cache, const std::string& key, std::int32_t value) {
  cache = value;
  Store().SetInt(key, value);
  Store().Flush();
}

std::int32_t BrawnManager::GuideStep() {
  // A missing key is told apart from a stored 0: the first means a finished guide, the second its
  // first step.
  if (!Store().HasKey(guideStepSaveName)) return static_cast<std::int32_t>(FirstMinuteStep::Finished);
  return Store().GetInt(guideStepSaveName);
}

void BrawnManager::SetGuideStep(std::int32_t value) {
  Store().SetInt(guideStepSaveName, value);
  Store().Flush();
  guideStepChanged.Invoke(value);
}

void BrawnManager::StartGuide() {
  // A second call changes nothing, so a guide under way is not sent back to step 0.
  if (!Store().HasKey(guideStepSaveName)) SetGuideStep(0);
}

std::string BrawnManager::Hold() { return Store().GetString(holdSaveName); }

void BrawnManager::SetHold(const std::string& json) {
  Store().SetString(holdSaveName, json);
  Store().Flush();
}

bool BrawnManager::Batch(const std::function<void()>& body) {
  bool committed = false;
  try {
    committed = engine::Prefs::Batch(body);
  } catch (...) {
    AfterRollback();
    throw;
  }
  if (!committed) AfterRollback();
  return committed;
}

// A rolled-back change must live on neither in the cache nor in the views: every value is read
// again from the store and announced as it is. Inside an outer batch, which rolls back as a
// whole, that is left to the outer one.
void BrawnManager::AfterRollback() {
  if (engine::Prefs::Instance().InBatch()) return;
  // These must equal the marks the getters pass to CachedInt. With 50 coins stored, a failed
  // purchase of 30 leaves 20 in the cache; clearing it to 0 makes Coins() read 50, which is then
  // announced.
  coins = 0;
  brawns = -1;
  getBrawnsTime.clear();
  levels = 1;
  knifeLevel = 0;
  rodLevel = 0;
  hookLevel = 0;
  coinsChanged.Invoke(Coins());
  brawnsChanged.Invoke(Brawns());
  packChanged.Invoke();
}

std::int32_t BrawnManager::Coins() { return CachedInt(coins, 0, CoinsPPName); }
void BrawnManager::SetCoins(std::int32_t value) {
  StoreInt(coins, CoinsPPName, value);
  coinsChanged.Invoke(value);
}
void BrawnManager::AddCoins(std::int32_t coinsNum) { SetCoins(SaturatingAdd(Coins(), coinsNum)); }
// Stops at the lowest 32-bit value, not at zero: 20 coins less 30 stores -10, so the balance has
// to be checked beforehand.
void BrawnManager::DelCoins(std::int32_t coinsNum) { SetCoins(SaturatingSub(Coins(), coinsNum)); }

// The mark is -1 because 0 is an ordinary stamina count.
std::int32_t BrawnManager::Brawns() { return CachedInt(brawns, -1, BrawnsPPName); }
void BrawnManager::SetBrawns(std::int32_t value) {
  StoreInt(brawns, BrawnsPPName, value);
  brawnsChanged.Invoke(value);
}
void BrawnManager::AddBrawns(std::int32_t brawnNum) { SetBrawns(SaturatingAdd(Brawns(), brawnNum)); }
void BrawnManager::AddBrawnByTime(std::int32_t brawnNum) {
  std::int32_t sum = SaturatingAdd(Brawns(), brawnNum);
  // A sum above the maximum is dropped whole, not cut down to it: with a maximum of 10, 8 plus 2
  // stores 10, but 9 plus 2 leaves 9. AddBrawns has no such limit.
  if (sum <= BrawnsMax) SetBrawns(sum);
}

std::string BrawnManager::GetBrawnsTime() {
  if (getBrawnsTime.empty()) getBrawnsTime = Store().GetString(BrawnsTimePPName);
  return getBrawnsTime;
}
void BrawnManager::SetGetBrawnsTime(const std::string& value) {
  getBrawnsTime = value;
  Store().SetString(BrawnsTimePPName, value);
  Store().Flush();
}

// Read from the store each time, so AfterRollback has no cache to clear for it; musicValue only
// mirrors the last value.
float BrawnManager::MusicValue() { return musicValue = Store().GetFloat(MusicPPName); }
void BrawnManager::SetMusicValue(float value) {
  musicValue = value;
  Store().SetFloat(MusicPPName, value);
  Store().Flush();
}
void BrawnManager::ChangeMusicValue(std::int32_t value) { SetMusicValue(MusicValue() + static_cast<float>(value)); }

float BrawnManager::SoundValue() { return soundValue = Store().GetFloat(SoundPPName); }
void BrawnManager::SetSoundValue(float value) {
  soundValue = value;
  Store().SetFloat(SoundPPName, value);
  Store().Flush();
}
void BrawnManager::ChangeSoundValue(std::int32_t value) { SetSoundValue(SoundValue() + static_cast<float>(value)); }

// Levels and the three upgrade levels raise no signal, so a view has to read them again itself
// after a change.
std::int32_t BrawnManager::Levels() { return CachedInt(levels, 1, levelSaveName); }
void BrawnManager::SetLevels(std::int32_t value) { StoreInt(levels, levelSaveName, value); }
void BrawnManager::NextLevel() { SetLevels(SaturatingAdd(Levels(), 1)); }

std::int32_t BrawnManager::PackGetState() { return packGetState = Store().GetInt(SavePackGetState); }
void BrawnManager::SetPackGetState(std::int32_t value) {
  StoreInt(packGetState, SavePackGetState, value);
  packChanged.Invoke();
}
void BrawnManager::GetPack() { SetPackGetState(1); }
bool BrawnManager::IsGetPack() { return PackGetState() == 1; }

std::int32_t BrawnManager::CaughtCount(const std::string& fishName) { return Store().GetInt(catchLogPrefix + fishName); }
void BrawnManager::AddCaught(const std::string& fishName) {
  // The key is the prefix followed by the name, so changing catchLogPrefix or a fishName leaves
  // the old count behind under the old key.
  Store().SetInt(catchLogPrefix + fishName, CaughtCount(fishName) + 1);
  Store().Flush();
}

std::int32_t BrawnManager::KnifeLevel() { return CachedInt(knifeLevel, 0, knifeLevelSaveName); }
void BrawnManager::SetKnifeLevel(std::int32_t value) { StoreInt(knifeLevel, knifeLevelSaveName, value); }
void BrawnManager::UpgradeKnifeLevel() { SetKnifeLevel(SaturatingAdd(KnifeLevel(), 1)); }
std::int32_t BrawnManager::RodLevel() { return CachedInt(rodLevel, 0, rodLevelSaveName); }
void BrawnManager::SetRodLevel(std::int32_t value) { StoreInt(rodLevel, rodLevelSaveName, value); }
void BrawnManager::UpgradeRodLevel() { SetRodLevel(SaturatingAdd(RodLevel(), 1)); }
std::int32_t BrawnManager::HookLevel() { return CachedInt(hookLevel, 0, hookLevelSaveName); }
void BrawnManager::SetHookLevel(std::int32_t value) { StoreInt(hookLevel, hookLevelSaveName, value); }
void BrawnManager::UpgradeHookLevel() { SetHookLevel(SaturatingAdd(HookLevel(), 1)); }

namespace {
const engine::ResetRegistration brawnManagerReset("BrawnManager", [] { BrawnManager::Reset(); });
}  // namespace

}  // namespace deckhand
