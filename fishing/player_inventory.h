#pragma once
// The catch: two first-in, first-out queues of equal capacity. The fishing station fills the
// unscaled one, the scaling station moves fish from it to the scaled one, the feeding station
// empties that. One per process, a later one destroys itself. Every change of either queue
// raises `changed`; the views listen to it.
//
// The catch not yet sold is the player's: it is written to the profile at each change (the fish
// on the fish table with it, as unscaled, until it is finished) and comes back at the next start.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "fishing/items.h"

namespace deckhand {

class PlayerInventory : public engine::Component {
 public:
  static PlayerInventory* Instance();
  // Raised after a fish joins or leaves either queue of the live inventory. One signal for the
  // process, as there is one inventory: a view may connect before the inventory exists.
  static inline engine::Event<> changed;
  // Raised after a caught fish joins the unscaled queue, after `changed`.
  static inline engine::Event<> fishCaught;

  std::int32_t maxFishInInventory = 5;
  std::vector<FishItemPtr> unscaledFish;  // oldest first
  std::vector<FishItemPtr> scaledFish;    // oldest first
  std::int32_t caughtCount = 0;           // fish that joined the unscaled queue in this run
  FishItemPtr onTable;                    // taken to the fish table and not finished yet

  void Awake() override;
  void OnDestroy() override;

  // False when the queue is full or the fish is in the wrong state; the caller decides.
  bool AddUnScaledFish(FishItemPtr fishToAdd);
  bool AddScaledFish(FishItemPtr fishToAdd);
  // The oldest fish of the queue, taken off it; empty when there is none.
  FishItemPtr getNextUnScaledFish();
  FishItemPtr getNextScaledFish();

  // The fish table took `fish` off the queue (or is done with it: null); kept with the catch.
  void SetOnTable(FishItemPtr fish);
  // Writes the catch to the profile; reads it back (what the profile holds, in order).
  void SaveHold() const;
  void RestoreHold();

  bool isUnscaledFishFull() const;
  bool isScaledFishFull() const;
  bool UnscaledHasFish() const;
  // The live queues themselves, oldest first.
  std::vector<FishItemPtr>& GetUnscaledFishList() { return unscaledFish; }
  std::vector<FishItemPtr>& GetScaledFishList() { return scaledFish; }
  // The value of the oldest scaled fish, 0 when there is none.
  std::int32_t GetTopFishValue() const;
};

}  // namespace deckhand
