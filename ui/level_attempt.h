#pragma once
// The level attempt under way, if any: a plain object for the run. The level panel and the win
// and lost panels begin one (for BrawnManager::tempLevelId) just before they load the boat; the
// boat's level challenge (ui/level_challenge.h) runs its clock and ends it with a win or a loss;
// reaching the main menu ends it too, so the menu's play button is always free play. The clock
// and the catch are kept here, so a trip to the fish table in the middle of an attempt goes on
// with them when the boat loads again.
#include <cstdint>

namespace deckhand {

class LevelAttempt {
 public:
  static LevelAttempt& Instance();
  static void Reset();  // no attempt (tests, relaunch in-process)

  bool active = false;
  std::int32_t levelId = 0;
  bool started = false;     // the boat has set the clock for this attempt
  float secondsLeft = 0;
  std::int32_t caught = 0;  // fish caught on the deck during this attempt

  // A fresh attempt of `level`: clock and catch are set when the boat loads.
  void Begin(std::int32_t level);
  void End() { active = false; }
};

}  // namespace deckhand
