#pragma once
// One play of a clip as the output saw it: what, how loud, from when to when. Kept for every
// backend, so tests, the scenario runner and a headless run can tell what would have been heard.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AudioPlay {
  std::uint64_t id = 0;
  std::string clip;    // resource path, "Sounds/Button"
  std::string object;  // name of the playing source's object
  float volume = 1;    // the source's own volume, 0..1
  bool mute = false;
  bool loop = false;
  float offset = 0;           // clip seconds it started from
  float effectiveVolume = 0;  // what was heard at the start: volume x global volume, 0 when muted
  float currentVolume = 0;    // the same, as last applied while it played
  double startTime = 0;       // engine real time (Time::realtimeSinceStartup)
  // When it stopped, was paused, was cut off or reached the clip's end; empty while it plays.
  std::optional<double> endTime;

  bool playing() const { return !endTime.has_value(); }
};

}  // namespace engine
