/*
 * Keeps caught fish in two vectors used as queues, with new fish at the back and the oldest at the
 * front. The add methods test room and the fish's scaled flag before pushing, and the getNext
 * methods take from the front. Events are raised after the vector has changed, so a listener reads
 * the new state. A fish does not move between the queues by itself: the caller takes it from one,
 * sets its flag and adds it to the other.
 */
#include "fishing/player_inventory.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"

namespace deckhand {
namespace {

engine::SingleInstance<PlayerInventory> instance("PlayerInventory");

// Widening the size to a signed type keeps the comparison signed, so a capacity of 0 or less reads
// as full. A queue above its capacity is full too.
bool Full(const std::vector<FishItemPtr>& queue, std::int32_t capacity) {
  return static_cast<std::int64_t>(queue.size()) >= capacity;
}

// Moving the pointer out first lets the fish outlive the erase, which shifts the rest one place
// forward.
FishItemPtr TakeOldest(std::vector<FishItemPtr>& queue) {
  if (queue.empty()) return nullptr;
  FishItemPtr fish = std::move(queue.front());
  queue.erase(queue.begin());
  return fish;
}

}  // namespace

PlayerInventory* PlayerInventory::Instance() { return instance.Get(); }

void PlayerInventory::Awake() {
  // An instance that fails the claim stops here and is not kept across scene loads.
  if (!instance.Claim(*this)) return;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
}

void PlayerInventory::OnDestroy() {
  instance.Release(*this);
}

bool PlayerInventory::AddUnScaledFish(FishItemPtr fishToAdd) {
  // Tested before the fish itself, so a full queue refuses even a null fish without logging.
  if (isUnscaledFishFull()) return false;
  if (!fishToAdd) {
    engine::Log::Error("Tried to add no fish to unscaled inventory");
    return false;
  }
  if (fishToAdd->scaled) {
    engine::Log::Error("Tried to add a scaled fish to unscaled inventory");
    return false;
  }
  unscaledFish.push_back(std::move(fishToAdd));
  // Counted before the events, so their listeners see the new total.
  ++caughtCount;
  changed.Invoke();
  fishCaught.Invoke();
  return true;
}

// Neither caughtCount nor fishCaught is touched here; both belong to joining the unscaled queue.
bool PlayerInventory::AddScaledFish(FishItemPtr fishToAdd) {
  if (isScaledFishFull()) return false;
  if (!fishToAdd) {
    engine::Log::Error("Tried to add no fish to Scaled inventory");
    return false;
  }
  if (!fishToAdd->scaled) {
    engine::Log::Error("Tried to add a UnScaled fish to Scaled inventory");
    return false;
  }
  scaledFish.push_back(std::move(fishToAdd));
  changed.Invoke();
  return true;
}

FishItemPtr PlayerInventory::getNextUnScaledFish() {
  // The log line below reads the front fish, so the empty case must leave first.
  if (unscaledFish.empty()) return nullptr;
  engine::Log::Info("Top fish: " + unscaledFish.front()->fishName);
  FishItemPtr fish = TakeOldest(unscaledFish);
  changed.Invoke();
  return fish;
}

FishItemPtr PlayerInventory::getNextScaledFish() {
  FishItemPtr fish = TakeOldest(scaledFish);
  if (fish) changed.Invoke();
  return fish;
}

bool PlayerInventory::isUnscaledFishFull() const { return Full(unscaledFish, maxFishInInventory); }
bool PlayerInventory::isScaledFishFull() const { return Full(scaledFish, maxFishInInventory); }
bool PlayerInventory::UnscaledHasFish() const { return !unscaledFish.empty(); }

std::int32_t PlayerInventory::GetTopFishValue() const { return scaledFish.empty() ? 0 : scaledFish.front()->value; }

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::PlayerInventory, engine::Component,
                            engine::Setting("maxFishInInventory", &deckhand::PlayerInventory::maxFishInInventory)
                                .Note("fish each queue holds, at least 1")
                                .Check(engine::AtLeast(1)),
                            engine::Setting("caughtCount", &deckhand::PlayerInventory::caughtCount)
                                .Note("fish caught in this run")
                                .ReadOnly());
