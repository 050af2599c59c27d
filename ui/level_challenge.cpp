/*
 * Runs one level from its goal to its result. Start loads the goal of the attempt under way and
 * either sets the clock or picks up what an earlier boat load left. The inventory's change event
 * then adds to the catch, while Update compares the catch with the goal, counts the clock down and
 * calls Finish. Catch and clock are written through to the shared LevelAttempt, and the fields
 * here are copies for display. A levelId of 0 or a non-empty result switches counting and clock
 * off.
 */
#include "ui/level_challenge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "fishing/level_goal.h"
#include "fishing/player_inventory.h"
#include "fishing/player_stats.h"
#include "fishing/records.h"
#include "host/ad_show.h"
#include "ui/level_attempt.h"
#include "ui/panels/lost_panel.h"
#include "ui/panels/win_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

std::size_t UnscaledCount() {
  PlayerInventory* inventory = PlayerInventory::Instance();
  return inventory ? inventory->unscaledFish.size() : 0;
}

}  // namespace

void LevelChallenge::Awake() {
  // Every fish that joins the unscaled catch counts; fish leaving it for the table do not.
  PlayerInventory::changed.Connect(*this, [this] {
    // With no inventory the count is 0, the same as an empty catch.
    std::size_t now = UnscaledCount();
    LevelAttempt& attempt = LevelAttempt::Instance();
    // Only growth counts: going from 3 to 5 adds 2, while 5 to 0 adds nothing and just moves the
    // mark. levelId stays 0 until Start has read a goal, so earlier changes are not counted.
    if (now > lastUnscaled_ && attempt.active && levelId != 0 && result.empty()) {
      attempt.caught += static_cast<std::int32_t>(now - lastUnscaled_);
      caught = attempt.caught;
    }
    lastUnscaled_ = now;
  });
}

void LevelChallenge::Start() {
  // Fish already in the inventory when the boat loads are the baseline, so they are not counted a
  // second time.
  lastUnscaled_ = UnscaledCount();
  LevelAttempt& attempt = LevelAttempt::Instance();
  if (attempt.active) {
    try {
      // The load comes before levelId is set: if it throws, levelId is still 0, which the other
      // methods take as free play.
      LevelGoal goal = *Records::Load<LevelGoal>(levelRecordPrefix + std::to_string(attempt.levelId));
      levelId = attempt.levelId;
      fishCount = goal.fishCount;
      // True only on the attempt's first boat load. A return from the fish table finds `started`
      // set and keeps the seconds and catch already there.
      if (!attempt.started) {
        attempt.started = true;
        attempt.secondsLeft = goal.seconds;
        attempt.caught = 0;
      }
      secondsLeft = attempt.secondsLeft;
      caught = attempt.caught;
    } catch (const engine::DataError& e) {
      engine::Log::Error(std::string("LevelChallenge: level ") + std::to_string(attempt.levelId) +
                         " has no goal, so this is free play: " + e.what());
      attempt.End();
    }
  }
  if (engine::GameObject* display = box.Get()) display->SetActive(levelId != 0);
  Refresh();
}

void LevelChallenge::Update() {
  if (levelId == 0 || !result.empty()) return;
  PlayerStats* stats = PlayerStats::Instance();
  if (!stats || !stats->inGame) return;  // the start message is still up
  LevelAttempt& attempt = LevelAttempt::Instance();
  caught = attempt.caught;
  // The catch is tested before the clock moves, so reaching the goal in the frame where time would
  // run out is a win.
  if (caught >= fishCount) {
    Finish(true);
    return;
  }
  secondsLeft = std::max(0.0f, secondsLeft - engine::Time::deltaTime());
  attempt.secondsLeft = secondsLeft;
  if (secondsLeft <= 0) {
    Finish(false);
    return;
  }
  Refresh();
}

// Runs once, because the non-empty result makes Update return from then on. Refresh comes before
// the panel so that the final count, or 0:00, stands behind it.
void LevelChallenge::Finish(bool won) {
  result = won ? "won" : "lost";
  LevelAttempt::Instance().End();
  Refresh();
  engine::Log::Info("Level " + std::to_string(levelId) + (won ? " won: " : " lost: ") + std::to_string(caught) +
                    " of " + std::to_string(fishCount) + " fish");
  engine::Time::SetTimeScale(0);
  if (won)
    UIManager::Instance().ShowPanel<WinPanel>();
  else
    UIManager::Instance().ShowPanel<LostPanel>();
}

void LevelChallenge::Refresh() {
  if (levelId == 0) return;
  // Rounded up, so 59.2 seconds show as 1:00 and 0:00 appears only when the time is really out.
  int seconds = static_cast<int>(std::ceil(secondsLeft));
  // Texts are rebuilt only when a shown value has changed. The catch is never negative, so the
  // starting -1 lets the first call through.
  if (seconds == shownSeconds_ && caught == shownCaught_) return;
  // Still negative only on the first pass, so the goal line, which stays the same for the whole
  // level, is written once.
  if (shownCaught_ < 0) {
    if (engine::Text* t = goalText.Get()) {
      std::string n = std::to_string(levelId), f = std::to_string(fishCount);
      t->text = AdShow::AdFanYi("第" + n + "关：钓到" + f + "条鱼", "Level " + n + ": catch " + f + " fish");
    }
  }
  shownSeconds_ = seconds;
  shownCaught_ = caught;
  if (engine::Text* t = progressText.Get()) t->text = std::to_string(caught) + "/" + std::to_string(fishCount);
  if (engine::Text* t = timeText.Get()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    t->text = buf;
  }
}

}  // namespace deckhand

using deckhand::LevelChallenge;
DECKHAND_REGISTER_COMPONENT(deckhand::LevelChallenge, engine::Component,
                            engine::Setting("box", &LevelChallenge::box),
                            engine::Setting("goalText", &LevelChallenge::goalText),
                            engine::Setting("progressText", &LevelChallenge::progressText),
                            engine::Setting("timeText", &LevelChallenge::timeText),
                            engine::Setting("levelRecordPrefix", &LevelChallenge::levelRecordPrefix)
                                .Note("record path of level n without n")
                                .Check(engine::NotEmpty()),
                            engine::Setting("levelId", &LevelChallenge::levelId).Note("0 in free play").ReadOnly(),
                            engine::Setting("fishCount", &LevelChallenge::fishCount).Note("fish the level asks for").ReadOnly(),
                            engine::Setting("caught", &LevelChallenge::caught).Note("fish caught in this attempt").ReadOnly(),
                            engine::Setting("secondsLeft", &LevelChallenge::secondsLeft).Note("seconds").ReadOnly(),
                            engine::Setting("result", &LevelChallenge::result).Note("\"\", \"won\" or \"lost\"").ReadOnly());
