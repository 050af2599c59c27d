#pragma once
// The level challenge on the boat: while a level attempt is under way (ui/level_attempt.h) it
// shows the level's goal, the fish caught towards it and the time left, counts every fish that
// joins the catch, and runs the clock on scaled time while play is on (the pause menu and the
// start message stop it; so does a trip to the fish table, where the boat is not loaded). The
// goal reached opens the win panel, the time run out the lost panel; either stops the boat
// behind the panel (time scale 0) until one of its buttons gives it back. In free play it hides.
// The goals are the records "Records/Levels/Level<n>" (fishing/level_goal.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace deckhand {

class LevelChallenge : public engine::Component {
 public:
  engine::Handle<engine::GameObject> box;  // the goal's display, shown during an attempt
  engine::Handle<engine::Text> goalText;
  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::Text> timeText;
  std::string levelRecordPrefix = "Records/Levels/Level";

  // Run-time state, readable by scripts.
  std::int32_t levelId = 0;  // 0 in free play
  std::int32_t fishCount = 0;
  std::int32_t caught = 0;
  float secondsLeft = 0;
  std::string result;  // "", "won" or "lost"

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  void Finish(bool won);
  std::size_t lastUnscaled_ = 0;
  int shownSeconds_ = -1;
  std::int32_t shownCaught_ = -1;
};

}  // namespace deckhand
