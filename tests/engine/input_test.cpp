// Input through the real frame loop: touch phases, the mouse as finger 0, key edges and axes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

using namespace engine;

namespace {

// Input is static and outlives a single test, so SetUp resets both it and the world before
// installing input again. Feed calls queue events, and Frame runs the step that turns them into
// the state the queries read.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Input::Reset();
    InstallInput();
  }
  void TearDown() override { World::Reset(); }
  static void Frame() { World::Instance().Frame(1.0f / 60.0f); }
  // Keeps the order of touches(), which the tests expect to be the order in which the fingers went
  // down.
  static std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : Input::touches()) out.push_back(t.phase);
    return out;
  }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesFrameByFrame) {
  EXPECT_FALSE(Input::hasMousePosition()) << "no pointer seen yet";
  Input::FeedPointerDown(0, {10, 20});
  EXPECT_EQ(Input::touchCount(), 0) << "fed events wait for the frame's input step";
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The first position has nothing before it to be measured from, so a new touch reports no
  // movement.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2{});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a press is new for one frame only";

  Input::FeedPointerMove(0, {15, 20});
  // From (10,20) the two moves add (5,0) and (15,5), which gives the (20,5) expected below.
  Input::FeedPointerMove(0, {30, 25});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 5})) << "moves within a frame add up";

  Input::FeedPointerMove(0, {30, 25});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a move to the same place is no move";

  // The release carries its own position, one unit right of the last move, and that is where the
  // mouse is expected to stay.
  Input::FeedPointerUp(0, {31, 25});
  Frame();
  // An ended touch is still listed for one frame so that its Ended phase can be read.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Frame();
  EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone the next frame";
  EXPECT_EQ(Input::mousePosition(), (Vec2{31, 25})) << "the mouse stays where it was let go";
  // A default touch looks like a new press, so a caller has to check touchCount before trusting
  // the phase.
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began) << "out of range gives a default touch";
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  Input::FeedPointerDown(1, {5, 5});
  // The release is held back a frame so the press can be seen. What was fed behind it waits as
  // well, which is why SPACE goes down on the second frame.
  Input::FeedPointerUp(1, {5, 5});
  Input::FeedKey("SPACE", true);  // fed after the release: must not overtake it
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
  EXPECT_FALSE(Input::GetKey("SPACE"));
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
  EXPECT_TRUE(Input::GetKeyDown("SPACE"));
  Frame();
  EXPECT_TRUE(Phases().empty());
}

TEST_F(InputTest, FingersKeepTheirOwnPhases) {
  Input::FeedPointerDown(1, {0, 0});
  Frame();
  Input::FeedPointerDown(2, {100, 0});
  // Fed after finger 2's press, yet finger 1 stays first in the list: order follows the presses,
  // not the latest events.
  Input::FeedPointerMove(1, {5, 0});
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Began}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "only finger 0 is the mouse";
  Input::FeedPointerUp(1, {5, 0});
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger 2 has moved from index 1 to index 0 now that finger 1 is gone, so a finger must be
  // followed by its fingerId and not by its index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, KeysHaveEdgesOnTheirFramesAndNamesIgnoreCase) {
  Input::FeedKey("left", true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("LEFT"));
  EXPECT_TRUE(Input::GetKey("Left"));
  EXPECT_TRUE(Input::anyKey());
  Input::FeedKey("LEFT", true);  // key repeat
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("LEFT")) << "a repeat is not a new press";
  EXPECT_TRUE(Input::GetKey("LEFT"));
  Input::FeedKey("LEFT", false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("LEFT"));
  EXPECT_FALSE(Input::GetKey("LEFT"));
  EXPECT_FALSE(Input::anyKey());
  Frame();
  EXPECT_FALSE(Input::GetKeyUp("LEFT"));

  Input::FeedKey("K", true);
  // As with a pointer, a release in the same frame as its press waits for the next one.
  Input::FeedKey("K", false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("K")) << "a tap of a key shows its press";
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("K")) << "and its release on the next frame";
}

TEST_F(InputTest, AxesSumTheirKeys) {
  struct Case {
    std::set<std::string> held;
    float horizontal, vertical;
  };
  // Arrows and letters feed the same axes and opposite keys cancel: LEFT with RIGHT is -1 + 1 = 0,
  // and so is W with DOWN.
  const Case cases[] = {
      {{}, 0, 0},           {{"LEFT"}, -1, 0},      {{"A"}, -1, 0},    {{"RIGHT"}, 1, 0},
      {{"LEFT", "RIGHT"}, 0, 0}, {{"D", "UP"}, 1, 1}, {{"S"}, 0, -1},  {{"W", "DOWN"}, 0, 0},
  };
  for (const Case& c : cases) {
    for (auto& k : c.held) Input::FeedKey(k, true);
    Frame();
    std::string name;
    for (auto& k : c.held) name += k + " ";
    SCOPED_TRACE(name);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    // GetAxis is expected to give the full value after a single frame, with no easing towards it.
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    // Without this release and the frame after it, the keys would still be held in the next case
    // and add to its sums.
    for (auto& k : c.held) Input::FeedKey(k, false);
    Frame();
  }
  LogCapture capture;
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0);
  // Asked twice on purpose: both calls return 0, but the log line comes once.
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0);
  EXPECT_EQ(capture.Count("Mouse X"), 1) << "an unknown axis is reported once";
}

TEST_F(InputTest, AWorldResetLetsGoOfEverything) {
  Input::FeedKey("RIGHT", true);
  Input::FeedPointerDown(0, {1, 1});
  // Makes the key and the touch really held before the reset; the frame after the reset then shows
  // that neither comes back.
  Frame();
  World::Reset();
  Frame();
  EXPECT_FALSE(Input::GetKey("RIGHT"));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BadPositionsAndFloodsAreRefused) {
  LogCapture capture;
  // A press with a NaN coordinate is dropped whole, so no touch begins, and it leaves one log
  // line.
  Input::FeedPointerDown(0, {std::nanf(""), 1});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(capture.Lines().size(), 1u);
  // All of these are fed before a single frame runs, so they pile up until the queue refuses more.
  for (int i = 0; i < 10000; ++i) Input::FeedPointerMove(0, {1, static_cast<float>(i)});
  Frame();
  EXPECT_EQ(capture.Count("too many"), 1) << "reported once, not per event";
}

}  // namespace
