/*
 * Holds the caught fish in two queues and keeps them in the player's profile. Fish enter at the
 * back through the two Add methods and leave from the front through the getNext methods. A
 * successful add or take raises `changed`, and the handler connected in Awake answers by writing
 * the catch with SaveHold. RestoreHold rebuilds the queues from that text at start, filling them
 * directly so that no signal is raised and caughtCount stays as it was.
 */
#include "fishing/player_inventory.h"

#include <nlohmann/json.hpp>

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "fishing/records.h"

namespace deckhand {
namespace {

engine::SingleInstance<PlayerInventory> instance("PlayerInventory");

bool Full(const std::vector<FishItemPtr>& queue, std::int32_t capacity) {
  // The signed comparison makes a negative capacity read as full instead of turning into a huge
  // unsigned number. A queue may exceed its capacity after a restore: with a capacity of 5, five
  // waiting fish plus the one on the table come back as six unscaled, so the test is `>=`, not
  // `==`.
  return static_cast<std::int64_t>(queue.size()) >= capacity;
}

FishItemPtr TakeOldest(std::vector<FishItemPtr>& queue) {
  if (queue.empty()) return nullptr;
  FishItemPtr fish = std::move(queue.front());
  queue.erase(queue.begin());
  return fish;
}

}  // namespace

PlayerInventory* PlayerInventory::Instance() { return instance.Get(); }

void PlayerInventory::Awake() {
  // A refused duplicate must stop here: `changed` is shared by the process, so once connected it
  // would write its own queues over the live catch.
  if (!instance.Claim(*this)) return;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
  RestoreHold();
  changed.Connect(*this, [this] { SaveHold(); });
}

void PlayerInventory::SetOnTable(FishItemPtr fish) {
  onTable = std::move(fish);
  // Saved directly because moving a fish to or from the table changes neither queue, so `changed`
  // is not raised for it.
  SaveHold();
}

void PlayerInventory::SaveHold() const {
  auto list = [](const std::vector<FishItemPtr>& queue, const FishItemPtr& first) {
    nlohmann::json out = nlohmann::json::array();
    auto add = [&](const FishItemPtr& f) {
      // A fish with no kind has no record path to load it by at the next start, so it is not
      // written.
      if (f && !f->kind.empty()) out.push_back({{"kind", f->kind}, {"value", f->value}});
    };
    // The table fish goes first because it was the oldest when taken, so it is the next one handed
    // out after a restore.
    add(first);
    for (const FishItemPtr& f : queue) add(f);
    return out;
  };
  nlohmann::json hold = {{"unscaled", list(unscaledFish, onTable)}, {"scaled", list(scaledFish, nullptr)}};
  BrawnManager& profile = BrawnManager::Instance();
  std::string text = hold.dump();
  // Skips the profile write when the catch reads the same as what is stored.
  if (text != profile.Hold()) profile.SetHold(text);
}

void PlayerInventory::RestoreHold() {
  std::string text = BrawnManager::Instance().Hold();
  if (text.empty()) return;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends in the warning below.
  nlohmann::json hold = nlohmann::json::parse(text, nullptr, false);
  if (!hold.is_object()) {
    engine::Log::Warning("the kept catch could not be read; the catch starts empty");
    return;
  }
  auto read = [&](const char* name, bool scaled, std::vector<FishItemPtr>& queue) {
    const auto it = hold.find(name);
    if (it == hold.end() || !it->is_array()) return;
    for (const nlohmann::json& entry : *it) {
      const auto kind = entry.find("kind");
      const auto value = entry.find("value");
      if (kind == entry.end() || !kind->is_string() || value == entry.end() || !value->is_number_integer()) {
        engine::Log::Warning("a kept fish that cannot be read is left out");
        continue;
      }
      try {
        // The clone is needed because the loaded record is shared and read-only, while scaled and
        // value belong to this one fish.
        FishItemPtr fish = Records::Load<FishItem>(kind->get<std::string>())->Clone();
        fish->scaled = scaled;
        fish->value = value->get<std::int32_t>();
        queue.push_back(std::move(fish));
      } catch (const std::exception& e) {
        engine::Log::Warning(std::string("a kept fish is left out: ") + e.what());
      }
    }
  };
  read("unscaled", false, unscaledFish);
  read("scaled", true, scaledFish);
  if (!unscaledFish.empty() || !scaledFish.empty()) {
    engine::Log::Info("the kept catch is back: " + std::to_string(unscaledFish.size()) + " unscaled, " +
                      std::to_string(scaledFish.size()) + " scaled");
  }
}

void PlayerInventory::OnDestroy() {
  instance.Release(*this);
}

bool PlayerInventory::AddUnScaledFish(FishItemPtr fishToAdd) {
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
  // Counted before the signals so that their listeners see the new total. AddScaledFish does not
  // count, as its fish was counted when caught.
  ++caughtCount;
  changed.Invoke();
  fishCaught.Invoke();
  return true;
}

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
  if (unscaledFish.empty()) return nullptr;
  // Reads the front fish, so the empty test has to come first.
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
