// Tweens on simulated time: every test drives TweenManager::Update with chosen frame deltas.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A value behind accessors, the way a transform or an alpha group exposes one.
template <typename T>
struct Prop {
  // Value-initialised, so a float property starts at 0 unless a test sets it first.
  T value{};
  // Counts setter calls, so a test can tell a property that was left alone from one that was
  // rewritten with the value it already had.
  int writes = 0;
  auto Get() {
    // Captures a raw pointer to this Prop, as Set does too. The Prop must therefore stay at its
    // address, neither moved nor destroyed, for as long as a tween using it can still run.
    return [this] { return value; };
  }
  auto Set() {
    return [this](T v) {
      value = v;
      ++writes;
    };
  }
};

// An owner whose death a test can time. Destroy ends its life as seen through the tokens from
// Alive, while the C++ object itself stays in scope until the test returns.
struct FakeTarget : Object {
  void Destroy() { Kill(); }
};

class TweenTest : public ::testing::Test {
 protected:
  // The manager is one instance shared by the whole process. Resetting on both sides of a test
  // keeps tweens whose accessors point at a finished test's locals from being advanced by the next
  // one.
  void SetUp() override { TweenManager::Instance().Reset(); }
  void TearDown() override { TweenManager::Instance().Reset(); }

  // One frame: the scaled clock is stopped while paused (time scale 0), real time runs on.
  static void Frame(float dt, bool paused = false) { TweenManager::Instance().Update(paused ? 0 : dt, dt); }
  // Turns a time span into whole frames. Rounding matters because a float quotient can fall just
  // under a whole number, and truncating would then lose a frame. A span that is not a multiple of
  // the step is only approximated: 1.0 s at 0.033 s gives 30 frames, or 0.99 s.
  static void Run(float seconds, float step = 1.0f / 60, bool paused = false) {
    const int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) Frame(step, paused);
  }
};

// --- easing -----------------------------------------------------------------------------------

constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc, Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Exact comparison is intended here. Curves built on powers or sines can miss 0 or 1 by a
    // rounding step, and a tween landing on such a curve would miss its end value too.
    EXPECT_EQ(Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1), 1.0f);
    // Outside [0, 1] the curve holds its ends instead of extrapolating.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // The function looked up for an ease must agree with Evaluate inside the range as well. 0.37
    // is an ordinary interior point where the curves are not at an end.
    EXPECT_EQ(EaseFunctionOf(ease)(0.37f), Evaluate(ease, 0.37f));
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Reference points worked out from the usual easing formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 =
  // 0.75, and InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. OutBack at 0.5 is above 1 because that
  // curve overshoots before it settles. OutBounce is sampled at 0.2 and 0.5 to reach two different
  // arcs of its piecewise curve.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST_F(TweenTest, FinishedTweenHoldsItsEndValueExactly) {
  // Code compares a finished move with its target (a highlight "stands on" a box); blending to
  // t = 1 in floats misses ends like these by a rounding step.
  const float starts[] = {-123.45f, 310.2f, 12.7f};
  const float ends[] = {0.7f, -8.3f, 41.3f};
  for (float start : starts) {
    for (float end : ends) {
      SCOPED_TRACE(testing::Message() << start << " -> " << end);
      TweenManager::Instance().Reset();
      Prop<Vec3> position;
      position.value = {start, start, 0};
      // The y component gets a different end from x, so each start and end pair checks two blends
      // at once.
      To(position.Get(), position.Set(), Vec3{end, end - 8, 0}, 0.1f).SetEase(Ease::Linear);
      // Twice the tween's length, so it is finished for certain even though summed frame times are
      // not exact.
      Run(0.2f);
      EXPECT_EQ(position.value, (Vec3{end, end - 8, 0}));
    }
  }
}

TEST_F(TweenTest, PropertyTweenWithoutEaseUsesOutQuad) {
  Prop<float> p;
  To(p.Get(), p.Set(), 1.0f, 1.0f);
  Frame(0.5f);
  // At half time OutQuad gives 0.75 where Linear would give 0.5, so this one sample tells the
  // default ease apart from a plain blend.
  EXPECT_NEAR(p.value, 0.75f, 1e-6f);
}

// --- clocks -----------------------------------------------------------------------------------

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroWhileUnscaledOnesRun) {
  Prop<float> scaled, unscaled, fadeA, fadeB;
  To(scaled.Get(), scaled.Set(), 1.0f, 0.5f);
  To(unscaled.Get(), unscaled.Set(), 1.0f, 0.5f).SetUpdate(true);
  // A panel hidden while paused: its fade sequence runs on scaled time and must wait.
  bool hidden = false;
  // The fades run from 1 down to 0, so both values have to be set before the first frame on which
  // the tweens can read their start.
  fadeA.value = fadeB.value = 1;
  Sequence()
      .Append(To(fadeA.Get(), fadeA.Set(), 0.0f, 0.5f))
      .Join(To(fadeB.Get(), fadeB.Set(), 0.0f, 0.5f).OnComplete([&] { hidden = true; }));

  Run(1.0f, 1.0f / 60, /*paused=*/true);
  // Counting writes is stricter than comparing values: a stopped tween must not even write its
  // start value.
  EXPECT_EQ(scaled.writes, 0);
  EXPECT_EQ(fadeA.value, 1.0f);
  EXPECT_EQ(fadeB.value, 1.0f);
  EXPECT_FALSE(hidden);
  EXPECT_EQ(unscaled.value, 1.0f);

  Run(0.5f);
  EXPECT_EQ(scaled.value, 1.0f);
  EXPECT_EQ(fadeA.value, 0.0f);
  EXPECT_TRUE(hidden);
}

// --- sequences --------------------------------------------------------------------------------

TEST_F(TweenTest, ScaleSequenceReachesEachValueAtItsTime) {
  // The panel's bounce-in: 1.5 over 0.1 s, 0.8 over 0.12 s, 1.0 over 0.1 s, children on the default ease.
  struct Check {
    float dt;
    float expected;  // uniform scale after this frame
  };
  // OutQuad at half time is 0.75, so this is 1 + 0.5 * 0.75 = 1.375.
  const float half = 1 + 0.5f * Evaluate(Ease::OutQuad, 0.5f);  // from 1 towards 1.5, half way
  // Each list holds the frames of one play-through of the same 0.32 s sequence. The first hits the
  // joints exactly. The second also samples inside the steps: half way through the second step the
  // scale is 1.5 - 0.7 * 0.75 = 0.975, which holds only if that step starts from the 1.5 left by
  // the first one. Its last frame overshoots the end by 0.02 s.
  const std::vector<std::vector<Check>> runs = {
      {{0.1f, 1.5f}, {0.12f, 0.8f}, {0.1f, 1.0f}},
      {{0.05f, half}, {0.05f, 1.5f}, {0.06f, 1.5f - 0.7f * 0.75f}, {0.06f, 0.8f}, {0.12f, 1.0f}},
      {{0.5f, 1.0f}},  // one long frame runs every step in order
  };
  for (const std::vector<Check>& run : runs) {
    SCOPED_TRACE(run.size());
    TweenManager::Instance().Reset();
    Prop<Vec3> scale;
    scale.value = Vec3::One();
    std::vector<std::string> order;
    // The completion callback outlives this call, so it copies the name pointer, while order is
    // captured by reference because it lives as long as the loop body. Capturing name by reference
    // would leave it dangling once step returns.
    auto step = [&](float to, float seconds, const char* name) {
      return To(scale.Get(), scale.Set(), Vec3{to, to, to}, seconds).OnComplete([&order, name] {
        order.push_back(name);
      });
    };
    const SequenceHandle sequence = Sequence()
                                        .Append(step(1.5f, 0.1f, "up"))
                                        .Append(step(0.8f, 0.12f, "down"))
                                        .Append(step(1.0f, 0.1f, "settle"))
                                        .SetUpdate(true)
                                        .OnComplete([&] { order.push_back("sequence"); });
    EXPECT_NEAR(sequence.Duration(), 0.32f, 1e-6f);
    for (const Check& check : run) {
      // The scaled clock stands still in these frames. The children never asked for real time
      // themselves, so they move only because the sequence, set to real time, drives them.
      Frame(check.dt, /*paused=*/true);
      EXPECT_NEAR(scale.value.x, check.expected, 1e-5f);
      EXPECT_EQ(scale.value.x, scale.value.z);
    }
    EXPECT_EQ(scale.value, Vec3::One());  // lands exactly
    EXPECT_EQ(order, (std::vector<std::string>{"up", "down", "settle", "sequence"}));
    // Tweens and sequences are dropped on completion unless SetAutoKill(false) was called, so the
    // handle is empty by now.
    EXPECT_FALSE(sequence.IsActive());
  }
}

TEST_F(TweenTest, JoinRunsInParallelWithTheTweenPlacedBefore) {
  Prop<float> x, y, z;
  const SequenceHandle sequence = Sequence()
                                      .Append(To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
                                      .Join(To(y.Get(), y.Set(), 2.0f, 0.5f).SetEase(Ease::Linear))
                                      .Append(To(z.Get(), z.Set(), 1.0f, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);  // the next Append waits for the longer of the pair
  // Both start at 0. After 0.25 s x is a quarter of the way to 1, while y is half way through its
  // 0.5 s and so half way to 2.
  Frame(0.25f);
  EXPECT_FLOAT_EQ(x.value, 0.25f);
  EXPECT_FLOAT_EQ(y.value, 1.0f);
  // At 0.75 s y is past its end and holds 2, while z must still wait for x to finish at 1.0 s.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(x.value, 0.75f);
  EXPECT_FLOAT_EQ(y.value, 2.0f);
  EXPECT_EQ(z.writes, 0);
  const int yWrites = y.writes;
  // The time is now 1.25 s, so z is 0.25 s into its 0.5 s.
  Frame(0.5f);
  EXPECT_FLOAT_EQ(z.value, 0.5f);
  EXPECT_EQ(y.writes, yWrites);  // a finished child leaves its value alone for others to take over
}

TEST_F(TweenTest, InsertPrependAndIntervalsPlaceItemsOnTheTimeline) {
  Prop<float> a, b;
  std::vector<std::string> order;
  // PrependInterval shifts what is already placed. Before it, a covers 0 to 1, b covers 0.25 to
  // 0.75 and "half" sits at 0.5. After it, they are at 1 to 2, 1.25 to 1.75 and 1.5.
  // AppendInterval then moves the end from 2 to 2.5, which is where "end" lands.
  const SequenceHandle sequence = Sequence()
                                      .Append(To(a.Get(), a.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
                                      .Insert(0.25f, To(b.Get(), b.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))
                                      .InsertCallback(0.5f, [&] { order.push_back("half"); })
                                      .PrependInterval(1.0f)
                                      .AppendInterval(0.5f)
                                      .AppendCallback([&] { order.push_back("end"); });
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  Frame(0.9f);
  EXPECT_EQ(a.writes, 0);
  // The time is now 1.5 s: a is 0.5 s into its second, b is 0.25 s into its half second, and the
  // "half" mark is reached.
  Frame(0.6f);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  EXPECT_FLOAT_EQ(b.value, 0.5f);
  EXPECT_EQ(order, std::vector<std::string>{"half"});
  // Up to 2.49 s, just short of the end mark, which the next 0.02 s then crosses.
  Frame(0.99f);
  EXPECT_EQ(order, std::vector<std::string>{"half"});
  Frame(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"half", "end"}));
}

TEST_F(TweenTest, NestedSequenceRestartsWithEveryLoopOfItsParent) {
  Prop<float> p;
  int childDone = 0, callbacks = 0, starts = 0, lates = 0, steps = 0, done = 0;
  // The inner sequence lasts 0.5 s and its callback sits at its very end. With the interval added
  // below, one loop of the parent lasts 1 s, so the three loops end at 3 s.
  const SequenceHandle inner =
      Sequence()
          .Append(To(p.Get(), p.Set(), 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++childDone; }))
          .AppendCallback([&] { ++callbacks; });
  Sequence()
      .Append(inner)
      .AppendInterval(0.5f)
      .InsertCallback(0, [&] { ++starts; })
      .InsertCallback(0.75f, [&] { ++lates; })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++done; });
  // At 1.25 s the second loop is 0.25 s old. The callback at 0 has fired at 0 and 1 s, the one at
  // 0.75 has fired once and is next due at 1.75 s, and the child has finished once and is half way
  // through its second run.
  Frame(1.25f);  // into the second loop: the child starts again from its captured start
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  EXPECT_EQ(childDone, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(lates, 1);
  // Carries the time to about 3.25 s, past the last loop. The last loop counts as a step as well,
  // so there are three step completions but a single final completion.
  Run(2.0f, 0.05f);
  EXPECT_EQ(childDone, 3);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(lates, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(p.value, 1.0f);
}

TEST_F(TweenTest, EndlessChildKeepsItsSequenceGoing) {
  // A picture scales in, then rocks back and forth for as long as it is shown.
  Prop<Vec3> scale, angles;
  bool finished = false;
  const SequenceHandle sequence =
      Sequence()
          .Append(To(scale.Get(), scale.Set(), Vec3::One(), 0.3f).SetEase(Ease::InOutBack))
          .Append(To(angles.Get(), angles.Set(), Vec3{0, 0, 20}, 0.3f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo))
          .SetUpdate(true)
          .OnComplete([&] { finished = true; });
  // A child that loops forever has no end, so the length of the whole sequence is infinite and its
  // OnComplete can never come due.
  EXPECT_TRUE(std::isinf(sequence.Duration()));
  Frame(0.3f, true);
  EXPECT_EQ(scale.value, Vec3::One());
  // The rocking began at 0.3 s, so 0.6 s is its first turning point. The 0.15 s after that bring
  // it half way back, to 10.
  Frame(0.3f, true);
  EXPECT_FLOAT_EQ(angles.value.z, 20.0f);
  Frame(0.15f, true);
  EXPECT_FLOAT_EQ(angles.value.z, 10.0f);
  Run(60.0f, 0.1f, true);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(sequence.IsPlaying());
}

// --- completion -------------------------------------------------------------------------------

TEST_F(TweenTest, OnCompleteFiresExactlyOnceHoweverTheTweenEnds) {
  enum class Ending { Frames, OneLongFrame, Complete, KillCompleting, KeptAndCompletedTwice };
  for (Ending ending :
       {Ending::Frames, Ending::OneLongFrame, Ending::Complete, Ending::KillCompleting, Ending::KeptAndCompletedTwice}) {
    SCOPED_TRACE(static_cast<int>(ending));
    TweenManager::Instance().Reset();
    Prop<float> p;
    int completed = 0;
    const TweenHandle tween = To(p.Get(), p.Set(), 1.0f, 0.5f).OnComplete([&] { ++completed; });
    // One ordinary frame first, so every ending acts on a tween that is under way rather than on
    // one that has not read its start yet.
    Frame(0.1f);
    switch (ending) {
      case Ending::Frames: Run(1.0f); break;
      case Ending::OneLongFrame: Frame(10.0f); break;
      case Ending::Complete: tween.Complete(); break;
      case Ending::KillCompleting: tween.Kill(true); break;
      case Ending::KeptAndCompletedTwice:
        // Keeps the tween alive after the first Complete, so the second Complete and the
        // completing Kill reach a tween that is already done. Neither may fire the callback again.
        tween.SetAutoKill(false);
        tween.Complete();
        tween.Complete();
        tween.Kill(true);
        break;
    }
    // Extra time after the ending: a completion that was merely postponed would show up here as a
    // second call.
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(p.value, 1.0f);
  }
}

TEST_F(TweenTest, KillWithoutCompletingStopsSilentlyWhereItIs) {
  Prop<float> p;
  int completed = 0, updates = 0;
  const TweenHandle tween = To(p.Get(), p.Set(), 1.0f, 1.0f)
                                .SetEase(Ease::Linear)
                                .OnComplete([&] { ++completed; })
                                .OnUpdate([&] { ++updates; });
  Frame(0.25f);
  // Kill without an argument does not complete: the value stays at 0.25, no callback runs, and the
  // handle tests false from then on.
  tween.Kill();
  Run(2.0f);
  EXPECT_FLOAT_EQ(p.value, 0.25f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween);
}

TEST_F(TweenTest, CallbackAppendedInASequenceFiresOnceAtItsTime) {
  int fired = 0, done = 0;
  Sequence()
      .AppendInterval(0.5f)
      .AppendCallback([&] { ++fired; })
      .AppendInterval(0.5f)
      .OnComplete([&] { ++done; });
  // The runs stop at about 0.49 s and 0.51 s, on either side of the 0.5 s mark, because sums of
  // 0.01f cannot be trusted to land on the mark itself.
  Run(0.49f, 0.01f);
  EXPECT_EQ(fired, 0);
  Run(0.02f, 0.01f);
  EXPECT_EQ(fired, 1);
  Run(2.0f, 0.01f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KeptTweenStaysAfterCompletionAndCanBeReplayed) {
  Prop<float> p;
  int completed = 0;
  const TweenHandle tween =
      To(p.Get(), p.Set(), 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completed; });
  Run(1.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  // A kept tween still counts as active although it no longer plays, so it occupies the manager
  // until it is released.
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
  EXPECT_EQ(completed, 1);

  p.value = 7;  // the start captured on the first run is kept
  // Restarting a tween that has already run writes its start value at once, without waiting for a
  // frame: the 7 is gone before the next Update.
  tween.Restart();
  EXPECT_EQ(p.value, 0.0f);
  EXPECT_TRUE(tween.IsPlaying());
  Frame(0.25f);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  Run(1.0f);
  EXPECT_EQ(completed, 2);

  // The tween is already finished, so it will not complete again to trigger its own removal.
  // Turning auto-kill back on must still get it released by the next pass.
  tween.SetAutoKill(true);
  Frame(0.1f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, YoyoSequenceRewindsItsChildrenInReverseOrder) {
  // Two children on one value: running back, the earlier child must have the last word.
  Prop<float> p;
  p.value = 1;
  int upDone = 0, marks = 0;
  Sequence()
      .Append(To(p.Get(), p.Set(), 1.5f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++upDone; }))
      .AppendCallback([&] { ++marks; })
      .Append(To(p.Get(), p.Set(), 0.5f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(4, LoopType::Yoyo);
  // One value per half second, with four passes of 1 s. Forward, the value goes 1 to 1.5 to 0.5.
  // Backward, the second child returns to its start of 1.5 and then the first returns to 1. At the
  // end of a backward pass both children are at their starts, 1.5 and 1, and only rewinding the
  // first one last leaves 1.
  const float expected[] = {1.5f, 0.5f, 1.5f, 1.0f, 1.5f, 0.5f, 1.5f, 1.0f};
  for (float value : expected) {
    Frame(0.5f);
    EXPECT_FLOAT_EQ(p.value, value);
  }
  EXPECT_EQ(upDone, 2);  // each forward pass through its end
  EXPECT_EQ(marks, 4);   // the mark is crossed once per pass, either way
}

// --- loops and timing -------------------------------------------------------------------------

TEST_F(TweenTest, EndlessYoyoGoesBackAndForth) {
  Prop<float> p;
  int steps = 0;
  bool completed = false;
  const TweenHandle tween = To(p.Get(), p.Set(), 1.0f, 1.0f)
                                .SetEase(Ease::Linear)
                                .SetLoops(-1, LoopType::Yoyo)
                                .OnStepComplete([&] { ++steps; })
                                .OnComplete([&] { completed = true; });
  // Seven half-second frames cover 3.5 s. The pass ends at 1, 2 and 3 s are the three steps
  // counted below.
  const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f};
  for (float value : expected) {
    Frame(0.5f);
    EXPECT_FLOAT_EQ(p.value, value);
  }
  EXPECT_EQ(steps, 3);
  Run(100.0f, 0.25f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, WobbleSequenceYoyosOnRealTimeAndIsKept) {
  Prop<Vec3> angles;
  // The same back and forth as a single endless tween, but the loop belongs to the sequence and
  // its child plays only once per pass.
  const SequenceHandle wobble = Sequence()
                                    .Append(To(angles.Get(), angles.Set(), Vec3{0, 0, 20}, 1.0f).SetEase(Ease::Linear))
                                    .SetLoops(-1, LoopType::Yoyo)
                                    .SetUpdate(true)
                                    .SetAutoKill(false);
  const float expected[] = {10, 20, 10, 0, 10, 20};
  for (float z : expected) {
    Frame(0.5f, /*paused=*/true);
    EXPECT_FLOAT_EQ(angles.value.z, z);
  }
  EXPECT_TRUE(wobble.IsPlaying());
}

TEST_F(TweenTest, LoopTypesAndDelay) {
  struct Case {
    LoopType type;
    int loops;
    float delay;
    float at;
    float expected;
    bool complete;
  };
  // Times are measured from creation, with passes of 1 s. At 1.5 s Restart is half way through its
  // second pass, at 0.5, while Incremental adds that half to the full pass before it, giving 1.5.
  // Yoyo at 1.75 s is three quarters of the way back, at 0.25, and after an even number of passes
  // it ends at its start. With a delay of 0.5 s, only half a second has been played at 1 s.
  const Case cases[] = {
      {LoopType::Restart, 3, 0, 1.5f, 0.5f, false},
      {LoopType::Restart, 3, 0, 5.0f, 1.0f, true},
      {LoopType::Yoyo, 2, 0, 1.75f, 0.25f, false},
      {LoopType::Yoyo, 2, 0, 5.0f, 0.0f, true},
      {LoopType::Incremental, 3, 0, 1.5f, 1.5f, false},
      {LoopType::Incremental, 3, 0, 5.0f, 3.0f, true},
      {LoopType::Restart, 1, 0.5f, 1.0f, 0.5f, false},
      {LoopType::Restart, 0, 0, 5.0f, 1.0f, true},  // zero loops still plays once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
    TweenManager::Instance().Reset();
    Prop<float> p;
    const TweenHandle tween =
        To(p.Get(), p.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetDelay(c.delay);
    Run(c.at, 0.05f);
    EXPECT_NEAR(p.value, c.expected, 1e-4f);
    // No case keeps its tween, so an inactive handle is the sign that the last loop has finished.
    EXPECT_EQ(!tween.IsActive(), c.complete);
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstRuns) {
  Prop<float> p, q;
  To(p.Get(), p.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  To(q.Get(), q.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).Restart();  // restarting does not run it
  p.value = 0.5f;  // changed after creation, before the first run
  q.value = -1;
  Frame(0.25f);
  EXPECT_EQ(p.writes, 0);  // still in its delay
  // The start was read as -1 on this first frame: -1 + 2 * 0.25 = -0.5. A start captured at
  // creation would have given 0.25.
  EXPECT_FLOAT_EQ(q.value, -0.5f);
  p.value = -1;  // changed again during the delay
  // One second in all, of which the delay takes the first half, so the tween is half way.
  Frame(0.75f);
  EXPECT_FLOAT_EQ(p.value, 0.0f);  // half way from -1 to 1
}

TEST_F(TweenTest, RelativeTweenAddsToTheCurrentValue) {
  // A prize wheel turned by whole turns plus an offset, from wherever it stands.
  Prop<Vec3> angles;
  angles.value = {0, 0, 30};
  // The sum is -1740, so the wheel stops at 30 - 1740 = -1710. std::fmod keeps the sign of its
  // first argument, hence -270 rather than 90.
  const float turn = -(360.0f * 4 + 360 - 45 * 2 + 30);
  To(angles.Get(), angles.Set(), Vec3{0, 0, turn}, 4.0f).SetEase(Ease::InOutCubic).SetRelative();
  Run(4.0f, 0.1f);
  EXPECT_FLOAT_EQ(std::fmod(angles.value.z, 360.0f), -270.0f);  // 90 degrees, after 5 whole turns back
}

TEST_F(TweenTest, CounterCountsWholeNumbersAndLandsOnTheEnd) {
  std::vector<int> shown;
  Counter(0, 500, 1.0f, [&](int coins) { shown.push_back(coins); }).SetEase(Ease::Linear);
  Frame(0.5f);
  EXPECT_EQ(shown.back(), 250);
  Run(1.0f, 0.033f);
  EXPECT_EQ(shown.back(), 500);
  // Several frames may show the same whole number, so repeats are allowed, but the count must
  // never step back.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
}

TEST_F(TweenTest, PunchSwingsOutAndEndsWhereItBegan) {
  Prop<Vec3> scale;
  scale.value = Vec3::One();
  float furthest = 1;
  Punch(scale.Get(), scale.Set(), Vec3{0.2f, 0.2f, 0}, 0.5f, 6).SetEase(Ease::Linear).OnUpdate([&] {
    // Records the peak on each update, since the swing can be widest on a frame that the test does
    // not inspect on its own.
    furthest = std::max(furthest, scale.value.x);
  });
  Frame(0.04f);
  EXPECT_GT(scale.value.x, 1.0f);  // first swing goes towards the punch
  Run(1.0f, 0.01f);
  EXPECT_GT(furthest, 1.1f);
  EXPECT_EQ(scale.value, Vec3::One());
}

// --- targets, ids and handles -----------------------------------------------------------------

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
  FakeTarget target;
  Prop<float> p;
  int completed = 0, updates = 0;
  const TweenHandle tween = To(p.Get(), p.Set(), 1.0f, 1.0f, target.Alive())
                                .OnComplete([&] { ++completed; })
                                .OnUpdate([&] { ++updates; });
  Frame(0.5f);
  const float stopped = p.value;
  // Taken while the target is alive, so the query after Destroy uses a token issued earlier
  // instead of asking the dead object for a new one.
  const WeakLiveness token = target.Alive();
  EXPECT_TRUE(TweenManager::Instance().IsTweening(token));
  target.Destroy();
  EXPECT_FALSE(TweenManager::Instance().IsTweening(token));  // dead at once, before the next pass
  EXPECT_FALSE(tween.IsActive());
  Run(2.0f);
  EXPECT_EQ(p.value, stopped);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, IdleTweensOfADeadTargetReleaseWhatTheyHold) {
  // Paused or finished-and-kept tweens never move again, but must still go with their target.
  FakeTarget target;
  Prop<float> p, q;
  auto held = std::make_shared<int>(0);
  To(p.Get(), p.Set(), 1.0f, 1.0f, target.Alive()).OnComplete([held] {}).Pause();
  To(q.Get(), q.Set(), 1.0f, 0.1f, target.Alive()).SetAutoKill(false).OnComplete([held] {});
  Run(0.5f);
  // Three owners: the local variable and one copy in each callback. By now the second tween has
  // finished and is kept, while the first has been paused since creation.
  EXPECT_EQ(held.use_count(), 3);
  target.Destroy();
  // The copies are expected to be gone after one pass, although neither tween has anything left to
  // play.
  Frame(0.1f);
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenTest, ChildWhoseTargetDiesDropsOutAndTheSequenceCarriesOn) {
  FakeTarget doomed;
  Prop<float> a, b;
  int doomedDone = 0, otherDone = 0, done = 0;
  Sequence()
      .Append(To(a.Get(), a.Set(), 1.0f, 1.0f, doomed.Alive()).OnComplete([&] { ++doomedDone; }))
      .Join(To(b.Get(), b.Set(), 1.0f, 1.0f).OnComplete([&] { ++otherDone; }))
      .OnComplete([&] { ++done; });
  Frame(0.5f);
  const float stopped = a.value;
  doomed.Destroy();
  // Long enough for b to finish. The sequence still completes, on the strength of the surviving
  // child, while the dead child neither moves nor reports completion.
  Run(1.0f);
  EXPECT_EQ(a.value, stopped);
  EXPECT_EQ(doomedDone, 0);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(otherDone, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetOrIdTouchesOnlyThoseTweens) {
  FakeTarget panel;
  Prop<float> a, b, c;
  int completed = 0;
  To(a.Get(), a.Set(), 1.0f, 1.0f).SetTarget(panel.Alive()).OnComplete([&] { ++completed; });
  To(b.Get(), b.Set(), 1.0f, 1.0f).SetId("spin");
  const TweenHandle other = To(c.Get(), c.Set(), 1.0f, 1.0f);
  Frame(0.25f);
  EXPECT_TRUE(TweenManager::Instance().IsTweening(panel.Alive()));
  // The return value is the number of tweens killed. Completing them moves the value to its end
  // and fires OnComplete right away, without a frame.
  EXPECT_EQ(TweenManager::Instance().KillTarget(panel, /*complete=*/true), 1);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(TweenManager::Instance().KillById("spin"), 1);
  // The tween with this id is already gone, so a second call finds nothing.
  EXPECT_EQ(TweenManager::Instance().KillById("spin"), 0);
  const float stopped = b.value;
  Frame(0.25f);
  EXPECT_EQ(b.value, stopped);
  EXPECT_TRUE(other.IsPlaying());
}

TEST_F(TweenTest, HandleToADeadTweenStaysEmptyAfterItsSlotIsReused) {
  Prop<float> p, q;
  const TweenHandle old = To(p.Get(), p.Set(), 1.0f, 1.0f);
  old.Kill();
  const TweenHandle fresh = To(q.Get(), q.Set(), 1.0f, 1.0f);
  EXPECT_EQ(fresh.Ref().index, old.Ref().index);  // the slot is reused...
  EXPECT_FALSE(old.IsActive());                   // ...but the old handle does not reach the new tween
  old.Kill();
  // If this stale handle still reached the slot, the new tween would last 3 s. The Duration check
  // below would catch that.
  old.SetLoops(3);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
  Frame(0.5f);
  EXPECT_GT(q.value, 0.0f);

  TweenManager::Instance().Clear();
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_FALSE(TweenHandle{}.IsActive());
}

// --- callbacks that change the tween set ------------------------------------------------------

TEST_F(TweenTest, CallbacksMayKillTweensIncludingTheirOwn) {
  Prop<float> self, victim, later, spare;
  int selfUpdates = 0, selfDone = 0;
  // Declared ahead of the tweens because the callbacks capture the handles by reference and read
  // them only when they run, after the assignments.
  TweenHandle own, replacement;
  // Killed and replaced from its own callback: the replacement must not inherit the dead one's place.
  own = To(self.Get(), self.Set(), 1.0f, 1.0f)
            .OnUpdate([&] {
              ++selfUpdates;
              own.Kill();
              replacement = To(spare.Get(), spare.Set(), 1.0f, 1.0f);
            })
            .OnComplete([&] { ++selfDone; });
  // The killer is made first so it runs first in the frame, before its victim.
  TweenHandle target;
  To(victim.Get(), victim.Set(), 1.0f, 0.1f).OnComplete([&] { target.Kill(); });
  target = To(later.Get(), later.Set(), 1.0f, 1.0f);
  Frame(0.05f);
  EXPECT_EQ(spare.writes, 0);
  const float before = later.value;
  // The victim reaches its 0.1 s here and its callback kills the tween created after it, whose
  // turn in this same pass has not come yet.
  Frame(0.05f);
  EXPECT_EQ(later.value, before);  // killed earlier in the same pass: never advanced again
  Run(2.0f);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_EQ(selfDone, 0);
  EXPECT_EQ(spare.value, 1.0f);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, ChildCallbackEndingItsSequenceMidPass) {
  enum class End { Kill, KillCompleting, CompleteKept };
  for (const End end : {End::Kill, End::KillCompleting, End::CompleteKept}) {
    // The long frame would cross the whole 1 s sequence in one pass, so the ending happens with
    // later children still due in that pass. The 0.6 s frame ends the sequence just after the
    // first child, and the following frames would expose anything that kept running.
    for (const float frame : {2.0f, 0.6f}) {
      SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(end) << ", frame " << frame);
      TweenManager::Instance().Reset();
      Prop<float> a, b;
      int bDone = 0, marks = 0, done = 0;
      SequenceHandle sequence;
      sequence = Sequence()
                     .Append(To(a.Get(), a.Set(), 1.0f, 0.5f).OnComplete([&] {
                       if (end == End::CompleteKept) sequence.Complete();
                       else sequence.Kill(end == End::KillCompleting);
                     }))
                     .Append(To(b.Get(), b.Set(), 1.0f, 0.5f).OnComplete([&] { ++bDone; }))
                     .AppendCallback([&] { ++marks; })
                     .SetAutoKill(end != End::CompleteKept)
                     .OnComplete([&] { ++done; });
      Frame(frame);
      Run(1.0f);
      EXPECT_EQ(a.value, 1.0f);
      if (end == End::Kill) {
        EXPECT_EQ(b.writes, 0);
        EXPECT_EQ(marks + bDone + done, 0);
      } else {
        // The rest plays through to the end once, and nothing is wound back afterwards.
        EXPECT_EQ(b.value, 1.0f);
        EXPECT_EQ(bDone, 1);
        EXPECT_EQ(marks, 1);
        EXPECT_EQ(done, 1);
      }
      EXPECT_EQ(sequence.IsActive(), end == End::CompleteKept);
    }
  }
}

TEST_F(TweenTest, CallbacksMayCreateClearOrCompleteTweens) {
  Prop<float> first, second, third;
  TweenHandle made;
  To(first.Get(), first.Set(), 1.0f, 0.1f).OnComplete([&] { made = To(second.Get(), second.Set(), 1.0f, 1.0f); });
  Frame(0.2f);
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(second.writes, 0);  // made during the pass: starts at the next one
  Frame(0.5f);
  EXPECT_GT(second.value, 0.0f);

  // Completing itself from inside its own update: one completion, at the end value.
  int completed = 0;
  TweenHandle self;
  self = To(third.Get(), third.Set(), 1.0f, 1.0f).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++completed; });
  Frame(0.1f);
  EXPECT_EQ(third.value, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(self.IsActive());

  // Re-arming a callback from inside itself, then clearing everything with more tweens to go.
  int rearmed = 0, firstRuns = 0;
  TweenHandle rearming;
  // The callback replaces itself and then goes on using its captures, so the manager must keep the
  // running function object alive until it returns.
  rearming = To(third.Get(), third.Set(), 0.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
    rearming.OnComplete([&] { ++rearmed; });
    ++firstRuns;  // still running the callback that was just replaced
    TweenManager::Instance().Clear();
  });
  Prop<float> after;
  // Created after the clearing tween and so still waiting for its turn when Clear is called in
  // mid-pass. It must never be written.
  To(after.Get(), after.Set(), 1.0f, 1.0f);
  Frame(0.2f);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(rearmed, 0);
  EXPECT_EQ(after.writes, 0);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

// --- misuse -----------------------------------------------------------------------------------

TEST_F(TweenTest, LayoutChangesAfterATweenRanAreRefusedWithAWarning) {
  LogCapture log;
  Prop<float> p, q;
  const TweenHandle running = To(p.Get(), p.Set(), 1.0f, 1.0f);
  // One frame is enough to make the tween count as started, and from then on its loops and delay
  // are fixed.
  Frame(0.1f);
  // A refused call still returns a usable handle, so the chain goes on and both warnings are
  // logged. Accepted loops would have made the duration 3.
  running.SetLoops(3).SetDelay(1.0f);
  EXPECT_FLOAT_EQ(running.Duration(), 1.0f);

  // A running tween cannot be taken into a sequence; it carries on by itself.
  const SequenceHandle sequence = Sequence().Append(running);
  // Appending a sequence to itself would make it its own child, so this is refused too. With the
  // running tween also refused, the sequence stays empty at length 0.
  sequence.Append(sequence);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.0f);
  EXPECT_FALSE(TweenManager::Instance().Find(running.Ref())->Nested());

  // A child is controlled through its sequence.
  const TweenHandle child = To(q.Get(), q.Set(), 1.0f, 1.0f);
  sequence.Append(child);
  child.Kill();
  EXPECT_TRUE(child.IsActive());
  Frame(0.1f);
  // The sequence has run by now, so its layout is closed. This is the third refused Append, and
  // the length stays at the 1 s of its one accepted child.
  sequence.Append(To(q.Get(), q.Set(), 2.0f, 1.0f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

  EXPECT_EQ(log.Count("SetLoops"), 1);
  EXPECT_EQ(log.Count("SetDelay"), 1);
  EXPECT_EQ(log.Count("Append"), 3);
  EXPECT_EQ(log.Count("Kill"), 1);
}

}  // namespace
}  // namespace engine
