/*
 * Turns the level attempt that has just ended into a star count, two texts and a set of one-off
 * tweens. Start reads the attempt and the level's goal record, works out the share of the clock
 * left and stores the count in starsEarned. That must happen before PopStars, which reads the
 * field to choose the stars to light. The texts and the confetti do not depend on it. Star, text
 * and burst handles that resolve to nothing are skipped, so a panel may leave them out.
 */
#include "ui/win_celebration.h"

#include <cmath>
#include <cstdio>

#include "engine/core/data_error.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "fishing/level_goal.h"
#include "fishing/records.h"
#include "host/ad_show.h"
#include "ui/level_attempt.h"

namespace deckhand {
namespace {

using T = engine::UiTweens;

const engine::Color kStarLit{1.0f, 0.82f, 0.25f, 1};
const engine::Color kStarDim{1, 1, 1, 0.22f};

// Turns a failed load into an empty result, so callers test the optional instead of catching.
// Start then works with a share of 0, and WriteTexts takes the level just won for the last one.
std::optional<LevelGoal> GoalOf(const std::string& prefix, std::int32_t level) {
  try {
    return *Records::Load<LevelGoal>(prefix + std::to_string(level));
  } catch (const engine::DataError&) {
    return std::nullopt;  // past the last level
  }
}

}  // namespace

void WinCelebration::Start() {
  const LevelAttempt& attempt = LevelAttempt::Instance();
  std::optional<LevelGoal> goal = GoalOf(levelRecordPrefix, attempt.levelId);
  // The test for a goal above 0 seconds also keeps the division from having a zero divisor. With a
  // 60 s goal and the default shares, 20 s left gives 0.33 and two stars, while 30 s gives 0.5 and
  // three, as both limits are inclusive.
  float share = goal && goal->seconds > 0 ? attempt.secondsLeft / goal->seconds : 0;
  starsEarned = 1 + (share >= twoStarShare ? 1 : 0) + (share >= threeStarShare ? 1 : 0);
  WriteTexts(attempt.levelId, attempt.secondsLeft);
  PopStars();
  Burst();
}

void WinCelebration::PopStars() {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    engine::GameObject* star = stars[i].Get();
    if (!star) continue;
    auto* image = star->GetComponent<engine::Image>();
    // With two stars earned, indexes 0 and 1 light up and pop, while index 2 is only dimmed and
    // keeps its size.
    bool lit = static_cast<std::int32_t>(i) < starsEarned;
    if (image) image->color = lit ? kStarLit : kStarDim;
    if (!lit) continue;
    engine::Transform& t = star->transform();
    // The authored size has to be read before the scale is zeroed, because it is the tween's
    // target.
    engine::Vec3 size = t.localScale();
    t.SetLocalScale({0, 0, 1});
    // At the default starDelay the stars start at 0.15, 0.30 and 0.45 s.
    T::Scale(t, size, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.15f + starDelay * static_cast<float>(i)).SetUpdate(true);
  }
}

void WinCelebration::Burst() {
  engine::GameObject* centre = burst.Get();
  if (!centre) return;
  const auto& pieces = centre->transform().children();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    engine::Transform& piece = *pieces[i];
    // Spreads the pieces evenly over a full turn: of eight, piece 2 gets a quarter turn and flies
    // straight up. The loop body runs only when there are pieces, so the divisor is never 0.
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(pieces.size());
    // Every other piece flies a little shorter, so the ring reads as a burst, not a circle.
    float d = burstDistance * (i % 2 ? 0.72f : 1.0f);
    piece.SetLocalPosition({0, 0, 0});
    piece.SetLocalScale({0.3f, 0.3f, 1});
    T::LocalMove(piece, {std::cos(a) * d, std::sin(a) * d, 0}, burstSeconds).SetEase(engine::Ease::OutCubic).SetUpdate(true);
    T::Scale(piece, 1.0f, burstSeconds * 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    T::LocalRotate(piece, {0, 0, i % 2 ? 200.0f : -200.0f}, burstSeconds).SetUpdate(true);
    if (auto* image = piece.gameObject().GetComponent<engine::Image>()) {
      // The delay and the fade add up to burstSeconds, so a piece vanishes just as its flight
      // ends: at 0.8 s it waits 0.44 s, then fades for 0.36 s.
      T::Fade(*image, 0, burstSeconds * 0.45f).SetDelay(burstSeconds * 0.55f).SetUpdate(true);
    }
  }
}

void WinCelebration::WriteTexts(std::int32_t levelId, float secondsLeft) {
  // Rounds up, so a win with 0.3 s left reads 0:01 rather than 0:00, and 83.4 s reads 1:24.
  int left = static_cast<int>(std::ceil(secondsLeft));
  char clock[16];
  std::snprintf(clock, sizeof clock, "%d:%02d", left / 60, left % 60);
  if (engine::Text* t = timeText.Get()) {
    t->text = AdShow::AdFanYi(std::string("剩余时间 ") + clock, std::string("Time left ") + clock);
  }
  if (engine::Text* t = nextGoalText.Get()) {
    std::optional<LevelGoal> next = GoalOf(levelRecordPrefix, levelId + 1);
    if (!next) {
      t->text = AdShow::AdFanYi("全部关卡完成！", "Every level complete!");
      return;
    }
    std::string n = std::to_string(levelId + 1), f = std::to_string(next->fishCount),
                s = std::to_string(static_cast<int>(std::lround(next->seconds)));
    t->text = AdShow::AdFanYi("下一关：第" + n + "关，" + s + "秒内钓到" + f + "条鱼",
                              "Next: level " + n + ", catch " + f + " fish in " + s + " s");
  }
}

}  // namespace deckhand

using deckhand::WinCelebration;
DECKHAND_REGISTER_COMPONENT(deckhand::WinCelebration, engine::Component,
                            engine::Setting("stars", &WinCelebration::stars).Note("the star pictures, in order"),
                            engine::Setting("burst", &WinCelebration::burst).Note("its children fly out as confetti"),
                            engine::Setting("timeText", &WinCelebration::timeText),
                            engine::Setting("nextGoalText", &WinCelebration::nextGoalText),
                            engine::Setting("levelRecordPrefix", &WinCelebration::levelRecordPrefix)
                                .Note("record path of level n without n")
                                .Check(engine::NotEmpty()),
                            engine::Setting("threeStarShare", &WinCelebration::threeStarShare)
                                .Note("share of the clock left for three stars, 0 to 1")
                                .Check(engine::Between(0, 1)),
                            engine::Setting("twoStarShare", &WinCelebration::twoStarShare)
                                .Note("share of the clock left for two stars, 0 to 1")
                                .Check(engine::Between(0, 1)),
                            engine::Setting("starDelay", &WinCelebration::starDelay).Note("seconds").Check(engine::AtLeast(0)),
                            engine::Setting("burstDistance", &WinCelebration::burstDistance).Note("canvas units"),
                            engine::Setting("burstSeconds", &WinCelebration::burstSeconds)
                                .Note("seconds, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("starsEarned", &WinCelebration::starsEarned).Note("1 to 3").ReadOnly());
