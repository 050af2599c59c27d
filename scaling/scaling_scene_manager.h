#pragma once
// The fish table's minigame: takes the oldest unscaled fish off the catch, builds its scaling body
// (a fish sprite with a direct child "scales" whose children are the scales), slides it up onto
// the table in `animationDuration` seconds and adds the fish's `scaleValue` for every scale the
// knife takes off. Finishing (SetFishScaledValue) fixes the fish's value at max(total, 5) and
// moves it to the scaled queue. A finished fish is never lost: when the scaled queue refuses it,
// it goes back to the head of the unscaled queue, unscaled, with its caught value; a fish still
// on the table when the scene ends goes back there too.
//
// Views learn of every change of `totalValue` through `totalValueChanged` (the fish panel listens).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "fishing/items.h"

namespace deckhand {

class PlayerInventory;

class ScalingSceneManager : public engine::Component {
 public:
  FishItemPtr fish;                 // the fish on the table (run-time)
  std::int32_t totalValue = 0;      // value of the scales taken off so far (run-time)
  FishKindPtr defaultFish;          // scaled when the catch is empty (a stand-alone table)
  engine::Handle<PlayerInventory> playerInventory;
  std::int32_t numOfScales = 0;     // scales on the body (run-time)
  engine::Handle<engine::GameObject> instantiatedFish;
  engine::Vec3 startPosition{0, -10, 4};
  engine::Vec3 targetPosition{0, 0, 4};
  float animationDuration = 1.0f;   // slide-in, seconds
  float elapsedTime = 0;

  // Raised after every change of totalValue (a scale off, the fish finished).
  engine::Event<> totalValueChanged;
  // Set by the scene's controller: true while the knife must stand still (the done panel open).
  std::function<bool()> knifeHold;

  static ScalingSceneManager* Find();  // the scene's manager, if any

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  std::int32_t GetFishScaleDurability() const { return fish ? fish->scaleDurability : 0; }
  std::int32_t GetFishScaleValue() const { return fish ? fish->scaleValue : 0; }
  // The largest value this fish can yield: scales times their worth.
  std::int32_t GetNumOfScales() const;
  std::int32_t GetTotalValue() const { return totalValue; }
  // In the game's language.
  // The texts in the current language; empty without a fish. Read every frame, so not copied.
  const std::string& GetHelpText() const;
  const std::string& GetFishName() const;
  void SetCameraSize(float size);
  bool KnifeHeld() const { return knifeHold && knifeHold(); }
  // Whether the fish on the table has been finished (then nothing more is scraped or stored).
  bool finished() const { return finished_; }

  void IncrementTotalValue();
  void SetFishScaledValue();

 private:
  bool finished_ = false;
  bool fromInventory_ = false;
  std::int32_t caughtValue_ = 0;
};

}  // namespace deckhand
