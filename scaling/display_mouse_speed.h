#pragma once
// A diagnostic overlay of the swipe speed: the highest speed seen, the current one and how many
// frames ran faster than 800, 1200, 1400, 1600 and 2000 px/s (strictly; cumulative buckets).
// Without its text element it says so once and stays inert. The fish table carries it hidden:
// `shown` (a setting) or the debug key `toggleKey` puts the text on screen; it counts either way.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace deckhand {

class MouseSpeed;

class DisplayMouseSpeed : public engine::Component {
 public:
  engine::Handle<engine::Text> speedText;
  engine::Handle<MouseSpeed> mouseSpeedScript;
  float highestSpeed = 0;  // run-time
  std::int32_t over800Count = 0;
  std::int32_t over1200Count = 0;
  std::int32_t over1400Count = 0;
  std::int32_t over1600Count = 0;
  std::int32_t over2000Count = 0;
  bool shown = true;
  std::string toggleKey;  // a key name ("M"); empty: no key

  void Start() override;
  void Update() override;
  // Counts one frame at speed `s` and writes the text.
  void Sample(float s);
};

}  // namespace deckhand
