/*
 * Follows the player through the station zones by trigger callbacks. Enter and stay both run
 * CheckZone, which asks Usable about the inventory's fish lists and updates the indicator and the
 * zone fields; exit hides the indicator and clears the fields. Because stay repeats the check, an
 * indicator changes while the player stands still, for example when the catch fills up. Entering
 * or leaving the fishing zone is also passed on to the InGameButton overlays.
 */
#include "hub/interations_handler.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/core/world.h"
#include "fishing/player_inventory.h"
#include "hub/in_game_button.h"

namespace deckhand {
namespace {

// Accepts null, so a scene may leave an indicator unset.
void Show(engine::GameObject* indicator, bool shown) {
  if (indicator) indicator->SetActive(shown);
}

// Without an inventory no station is usable. Expects one of the three station names, which
// CheckZone makes sure of: any other name would be judged like the feeding zone.
bool Usable(const std::string& zone) {
  PlayerInventory* inventory = PlayerInventory::Instance();
  if (!inventory) return false;
  if (zone == InterationsHandler::kFishingZone) {
    // With a limit of 5, four unscaled fish leave the station usable and five do not.
    return static_cast<std::int64_t>(inventory->unscaledFish.size()) < inventory->maxFishInInventory;
  }
  if (zone == InterationsHandler::kScalingZone) return !inventory->unscaledFish.empty();
  return !inventory->scaledFish.empty();
}

}  // namespace

void InterationsHandler::Start() {
  Show(fishingIndicator.Get(), false);
  Show(scalingIndicator.Get(), false);
  Show(feedingIndicator.Get(), false);
}

engine::GameObject* InterationsHandler::IndicatorOf(const std::string& zoneName) const {
  if (zoneName == kFishingZone) return fishingIndicator.Get();
  if (zoneName == kScalingZone) return scalingIndicator.Get();
  if (zoneName == kFeedingZone) return feedingIndicator.Get();
  return nullptr;
}

void InterationsHandler::LogZone(const char* prefix, const std::string& zoneName, engine::LogLevel level) {
  logLine_.assign(prefix).append(zoneName);
  engine::Log::Write(level, logLine_);
}

void InterationsHandler::CheckZone(const engine::GameObject& zone, const char* logPrefix, engine::LogLevel level) {
  const std::string& name = zone.name;
  // Other triggers are only logged; they must not replace the station the player may be standing
  // in at the same time.
  if (name != kFishingZone && name != kScalingZone && name != kFeedingZone) {
    LogZone(logPrefix, name, level);
    return;
  }
  standingZone = name;
  bool usable = Usable(name);
  Show(IndicatorOf(name), usable);
  if (usable) lastInteraction = name;
}

void InterationsHandler::OnTriggerEnter2D(engine::Collider2D& other) {
  // Runs before the overlays are told, so `standingZone` already names the fishing zone when
  // OnFishingZoneEntered is called.
  CheckZone(other.gameObject(), "Enter Collision: ", engine::LogLevel::Info);
  // An overlay the player closed on deck comes back at the station.
  if (other.gameObject().name == kFishingZone) {
    for (InGameButton* overlay : engine::World::Instance().FindObjectsOfType<InGameButton>(true)) {
      overlay->OnFishingZoneEntered();
    }
  }
}

// The same line on every physics step inside a zone: kept in the log, off the default console.
void InterationsHandler::OnTriggerStay2D(engine::Collider2D& other) {
  // Only the zone check is repeated, the overlays are not told again: otherwise one closed on deck
  // would reopen at the next physics step while the player still stands there.
  CheckZone(other.gameObject(), "Enter Collision: ", engine::LogLevel::Detail);
}

void InterationsHandler::OnTriggerExit2D(engine::Collider2D& other) {
  const std::string& name = other.gameObject().name;
  // A station's indicator is hidden whether or not the station is still usable.
  if (name == kFishingZone || name == kScalingZone || name == kFeedingZone)
    Show(IndicatorOf(name), false);
  else
    LogZone("Exit Collision: ", name, engine::LogLevel::Info);
  // Both are cleared before the overlays hear of the exit, so OnFishingZoneLeft runs with no zone
  // set.
  lastInteraction.clear();
  standingZone.clear();
  // The fishing spot's overlay belongs to the spot: it does not follow the player along the deck.
  if (name == kFishingZone) {
    for (InGameButton* overlay : engine::World::Instance().FindObjectsOfType<InGameButton>(true)) {
      overlay->OnFishingZoneLeft();
    }
  }
}

}  // namespace deckhand

using deckhand::InterationsHandler;
DECKHAND_REGISTER_COMPONENT(deckhand::InterationsHandler, engine::Component,
                            engine::Setting("fishingIndicator", &InterationsHandler::fishingIndicator)
                                .Note("shown while the fishing station is usable"),
                            engine::Setting("scalingIndicator", &InterationsHandler::scalingIndicator)
                                .Note("shown while the scaling station is usable"),
                            engine::Setting("feedingIndicator", &InterationsHandler::feedingIndicator)
                                .Note("shown while the feeding station is usable"),
                            engine::Setting("lastInteraction", &InterationsHandler::lastInteraction)
                                .Note("the usable station zone the player is in; empty: none")
                                .ReadOnly(),
                            engine::Setting("standingZone", &InterationsHandler::standingZone)
                                .Note("the station zone the player stands in, usable or not; empty: none")
                                .ReadOnly());
