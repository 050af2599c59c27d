#pragma once
// Tracks which station zone the player stands in. Zones are trigger areas recognised by the
// exact name of their object; a station counts only while it can be used from there (fishing:
// room in the unscaled catch; scaling: an unscaled fish; feeding: a scaled fish), and then its
// indicator shows and it becomes `lastInteraction`. Leaving any zone clears `lastInteraction`;
// the stay check of a zone still occupied sets it again at the next physics step.
// `standingZone` names the station zone stood in whether it can be used or not (the HUD shows
// that station's action; the deckhand says why a station has nothing to do); it follows the
// same enter, stay and leave rules. Walking into the fishing zone brings back a fishing overlay
// closed on deck; walking out of it closes the overlay.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace deckhand {

class InterationsHandler : public engine::Component {
 public:
  static constexpr const char* kFishingZone = "Fishing Trigger";
  static constexpr const char* kScalingZone = "Scaling Trigger";
  static constexpr const char* kFeedingZone = "Feeding Trigger";

  engine::Handle<engine::GameObject> fishingIndicator;
  engine::Handle<engine::GameObject> scalingIndicator;
  engine::Handle<engine::GameObject> feedingIndicator;
  std::string lastInteraction;  // empty: none
  std::string standingZone;     // empty: no station zone

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void CheckZone(const engine::GameObject& zone, const char* logPrefix, engine::LogLevel level);
  // Writes `prefix` and `zoneName` as one log line, built in a buffer kept from line to line: the
  // stay line is written on every physics step inside a zone.
  void LogZone(const char* prefix, const std::string& zoneName, engine::LogLevel level);
  // The indicator of a station zone; null for any other name.
  engine::GameObject* IndicatorOf(const std::string& zoneName) const;

  std::string logLine_;
};

}  // namespace deckhand
