#pragma once
// The moment of a won level, on the win panel: a burst of confetti from the badge, the stars the
// win earned popping in one after another (three for a win with at least `threeStarShare` of the
// clock left, two for `twoStarShare`, else one), the time left and the next level's goal. It
// reads the attempt just ended (ui/level_attempt.h) and the goals ("Records/Levels/Level<n>");
// it pays nothing. Everything runs on unscaled time: the boat stands still behind the panel.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace deckhand {

class WinCelebration : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> stars;  // in order, each with an Image
  engine::Handle<engine::GameObject> burst;                // its children fly out from its centre
  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::Text> nextGoalText;
  std::string levelRecordPrefix = "Records/Levels/Level";
  float threeStarShare = 0.5f;  // of the level's clock left, 0 to 1
  float twoStarShare = 0.25f;
  float starDelay = 0.15f;      // seconds between two stars
  float burstDistance = 320;    // canvas units the confetti flies
  float burstSeconds = 0.8f;

  // Run-time, readable by scripts.
  std::int32_t starsEarned = 0;

  void Start() override;

 private:
  void PopStars();
  void Burst();
  void WriteTexts(std::int32_t levelId, float secondsLeft);
};

}  // namespace deckhand
