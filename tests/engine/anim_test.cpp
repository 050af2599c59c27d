// The animator: clips read from controller files (with the faults they can hold), sampling of
// frames and keyed tracks with their eases, play and continue, speed and time scale, and the place
// of the animation step in the frame, all on the real loop with simulated time.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_support.h"

using namespace engine;
using namespace render_test;

namespace {

// Gives each test its own assets directory with four small white sprites, A to D, and an empty
// world. Tests build a controller from JSON text, step the world by fixed amounts of time and read
// the pose back from the transform and the renderer.
class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAssets_ = Resources::AssetsDir();
    assets_ = DataDir() / "assets";
    for (const char* name : {"A", "B", "C", "D"}) {
      // The pictures are identical on purpose of no test: sprites are told apart by name, so their
      // pixels do not matter.
      WritePng(MakeSurface(10, 10, [](int, int) { return kWhite; }), assets_ / "sprites" / "Anim" / (std::string(name) + ".png"));
    }
    Resources::SetAssetsDir(assets_);
    // The caches are emptied after the directory has changed, so nothing loaded from the previous
    // one can answer for the test's files.
    Resources::ClearCache();
    Sprites::ClearCache();
    AnimatorController::ClearCache();
    World::Reset();
  }
  void TearDown() override {
    // The world goes first, so the animators and renderers are gone before the caches behind them
    // are emptied.
    World::Reset();
    AnimatorController::ClearCache();
    Sprites::ClearCache();
    Resources::ClearCache();
    Resources::SetAssetsDir(previousAssets_);
    // With an error_code, remove_all reports a failure there instead of throwing, so a leftover
    // file does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(DataDir(), ec);
  }
  // The last two arguments are the resource name and the file name; the first turns up in
  // descriptions and log lines, the second in the fault texts expected below.
  static std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
    return AnimatorController::FromJson(Json::parse(json), "Animations/Test", "animations/Test.json");
  }
  // Returns the text of the DataError, or an empty string when the controller is accepted. An
  // exception of another type passes through and fails the test.
  static std::string FaultOf(const std::string& json) {
    try {
      Controller(json);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
  // Puts a renderer and an animator on one object and keeps the renderer for the checks. No state
  // is chosen here; each test calls Play itself.
  Animator* MakeAnimated(const std::string& json) {
    GameObject* g = World::Instance().CreateGameObject("Walker");
    renderer = g->AddComponent<SpriteRenderer>();
    Animator* a = g->AddComponent<Animator>();
    a->controller = Controller(json);
    return a;
  }
  // The default step of 0.1 s equals one frame of the Walk clip at 10 a second, so each step
  // reaches a known point of the clip.
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) World::Instance().Frame(dt);
  }

  SpriteRenderer* renderer = nullptr;
  std::filesystem::path assets_, previousAssets_;
};

// In Walk, the "time" of C is how long it shows, not when it starts: A covers 0 to 0.1 s, B 0.1 to
// 0.2 s and C 0.2 to 0.4 s. The tracks of Wave end at 1 s but its length is 2, which leaves a
// stretch where the last keys must hold. Empty has a frame list with nothing in it, unlike Wave,
// which has no list at all.
const char* kWalk = R"({"clips": [
  {"name": "Walk", "frameRate": 10, "frames": ["Sprites/Anim/A", "Sprites/Anim/B", {"sprite": "Sprites/Anim/C", "time": 0.2}],
   "position": [{"time": 0, "value": [0, 0], "ease": "InQuad"}, {"time": 0.4, "value": [0, 1]}]},
  {"name": "Wave", "loop": false, "length": 2,
   "rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 90}],
   "color": [{"time": 0, "value": "#ffffff"}, {"time": 1, "value": [0, 0, 0, 1]}]},
  {"name": "Empty", "frames": [], "length": 1}
]})";

TEST_F(AnimTest, ClipsHaveNamesLengthsAndStates) {
  auto c = Controller(kWalk);
  ASSERT_EQ(c->clips().size(), 3u);
  EXPECT_EQ(c->clips()[0].name, "Walk");
  EXPECT_FLOAT_EQ(c->clips()[0].length, 0.4f) << "two frames at 10 a second and one of 0.2 s";
  EXPECT_FLOAT_EQ(c->clips()[1].length, 2) << "an authored length wins over the tracks";
  EXPECT_FALSE(c->clips()[1].loop);
  EXPECT_EQ(c->FindState("Wave"), 1) << "without a state list each clip is a state";
  EXPECT_EQ(c->FindState("Run"), -1);
  EXPECT_EQ(c->description(), "animator controller 'Animations/Test'");
}

TEST_F(AnimTest, FaultsNameTheFileTheClipAndTheKey) {
  struct Case {
    std::string json, expected;
  };
  // Each case holds a single fault. Keys and frames count from zero in the messages, so "position
  // key 1" is the second key.
  const std::vector<Case> cases = {
      {R"({"clips": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
       "animations/Test.json: clip 'A': a second clip of this name"},
      {R"({"clips": [{"name": "Walk", "position": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": "up"}]}]})",
       "animations/Test.json: clip 'Walk': position key 1: expected [x, y] or [x, y, z]"},
      {R"({"clips": [{"name": "Walk", "rotation": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}]})",
       "animations/Test.json: clip 'Walk': rotation key 1: keys must be in time order"},
      {R"({"clips": [{"name": "Walk", "scale": [{"time": 0, "value": [1, 1], "ease": "Wobbly"}]}]})",
       "animations/Test.json: clip 'Walk': scale key 0: unknown ease \"Wobbly\""},
      {R"({"clips": [{"name": "Walk", "frames": ["Sprites/Anim/A"]}]})",
       "animations/Test.json: clip 'Walk': frame 0: the frame has no time and the clip no 'frameRate'"},
      {R"({"clips": [{"name": "Walk", "frameRate": 8, "frames": ["Sprites/Anim/Nope"]}]})",
       "animations/Test.json: clip 'Walk': frame 0: sprite 'Sprites/Anim/Nope' not found"},
      {R"({"clips": [{"name": "Walk", "length": -1}]})", "animations/Test.json: clip 'Walk': 'length' cannot be negative"},
      {R"({"clips": [{"name": "Walk", "speed": 2}]})", "animations/Test.json: clip 'Walk': unknown key 'speed'"},
      {R"({"clips": [{"name": "Walk"}], "states": [{"name": "Run", "clip": "Sprint"}]})",
       "animations/Test.json: state 'Run': no clip named 'Sprint'"},
  };
  for (const Case& c : cases) {
    std::string fault = FaultOf(c.json);
    // Searches for the expected text rather than comparing the whole message, so more detail
    // around it is allowed. A controller that is wrongly accepted gives an empty fault and fails
    // here.
    EXPECT_NE(fault.find(c.expected), std::string::npos) << "got: " << fault << "\nfor: " << c.json;
  }
}

TEST_F(AnimTest, FramesAndKeysAreSampledWithTheirEases) {
  Animator* a = MakeAnimated(kWalk);
  ASSERT_TRUE(a->Play("Walk"));
  // (seconds, frame, y): InQuad from 0 to 1 over 0.4 s, then the loop starts again.
  struct Case {
    int frames;
    const char* sprite;
    float y;
  };
  // The height is the square of the elapsed share of 0.4 s: 0.25 gives 0.0625, 0.5 gives 0.25 and
  // 0.75 gives 0.5625. C appears twice because it lasts two steps; the fourth step wraps round to
  // A at height 0.
  const std::vector<Case> cases = {{1, "Sprites/Anim/B", 0.0625f}, {1, "Sprites/Anim/C", 0.25f},
                                   {1, "Sprites/Anim/C", 0.5625f}, {1, "Sprites/Anim/A", 0}};
  // The cases run on the same animator without a restart, so each one continues from the time the
  // previous one reached and their order matters.
  for (const Case& c : cases) {
    Frames(c.frames);
    EXPECT_EQ(renderer->sprite.name(), c.sprite) << "at " << a->stateTime();
    EXPECT_NEAR(a->transform().localPosition().y, c.y, 1e-4) << "at " << a->stateTime();
  }
}

TEST_F(AnimTest, PlayContinuesTheSameStateAndRestartsOnRequest) {
  Animator* a = MakeAnimated(kWalk);
  a->Play("Wave");
  Frames(5);
  EXPECT_NEAR(a->stateTime(), 0.5f, 1e-5);
  EXPECT_TRUE(a->Play("Wave"));
  EXPECT_NEAR(a->stateTime(), 0.5f, 1e-5) << "asking again continues";
  a->Play("Wave", 0);
  EXPECT_FLOAT_EQ(a->stateTime(), 0) << "from normalised time 0";
  EXPECT_FALSE(a->Play("Sprint"));
  EXPECT_EQ(a->currentState(), "Wave") << "an unknown state changes nothing";
  // Play with time 0 restarted the clip, so five steps reach 0.5 s, halfway between the keys at 0
  // and 1 s: 45 degrees, and red halfway from white to black.
  Frames(5);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 45, 1e-3);
  EXPECT_NEAR(renderer->color.r, 0.5f, 1e-3);
  // Twenty more steps add 2 s, which carries the clip past its length of 2 s.
  Frames(20);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 90, 1e-3) << "a clip that does not loop holds its end";
}

TEST_F(AnimTest, SpeedAndTimeScaleAndTheTurnAboutYAreKept) {
  Animator* a = MakeAnimated(kWalk);
  // Turned before the clip plays, so the check of y further down shows whether sampling the
  // rotation track has overwritten it.
  a->transform().SetLocalEulerAngles({0, 180, 0});
  a->Play("Wave");
  Frames(2);
  a->SetSpeed(0);
  Frames(3);
  EXPECT_NEAR(a->stateTime(), 0.2f, 1e-5) << "speed 0 freezes the pose";
  a->SetSpeed(1);
  Time::SetTimeScale(0.5f);
  // Two steps of 0.1 s at half scale add 0.1 s, taking the state from 0.2 to 0.3 s.
  Frames(2);
  EXPECT_NEAR(a->stateTime(), 0.3f, 1e-5) << "the time scale applies";
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_NEAR(a->stateTime(), 0.3f, 1e-5);
  // Time must run again here, or the check of the disabled animator below would pass merely
  // because the clock stood still.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(a->transform().localEulerAngles().y, 180) << "the rotation track writes z only";
  a->SetEnabled(false);
  Frames(2);
  EXPECT_NEAR(a->stateTime(), 0.3f, 1e-5) << "a disabled animator stands still";
}

// Records what the transform shows at each hook.
struct Watcher : Component {
  // Must be set before the first frame, since both hooks use it without a check.
  Animator* animator = nullptr;
  // Starts at -1, a value neither check expects, so a hook that did not run fails the test.
  float atUpdate = -1, atLateUpdate = -1;
  void Update() override { atUpdate = animator->stateTime(); }
  void LateUpdate() override { atLateUpdate = animator->stateTime(); }
};

TEST_F(AnimTest, ClipsAreSampledAfterUpdateAndBeforeLateUpdate) {
  Animator* a = MakeAnimated(kWalk);
  a->Play("Wave");
  auto* w = a->gameObject().AddComponent<Watcher>();
  w->animator = a;
  Frames(1);
  // Update still sees time 0 and LateUpdate sees 0.1 s in the same frame, which places the
  // animation step between the two.
  EXPECT_FLOAT_EQ(w->atUpdate, 0);
  EXPECT_NEAR(w->atLateUpdate, 0.1f, 1e-6);
}

TEST_F(AnimTest, AClipWithoutFramesDrawsNothingAndSaysSoOnce) {
  Animator* a = MakeAnimated(kWalk);
  // A sprite is set beforehand so that the empty clip has something to clear; otherwise the check
  // would pass without any work by the animator.
  renderer->sprite = Sprites::Load("Sprites/Anim/D");
  // Capturing starts before Play, so the message is counted whether it comes from Play or from a
  // later frame.
  LogCapture log;
  a->Play("Empty");
  Frames(5);
  EXPECT_FALSE(renderer->sprite) << "an empty frame list draws nothing";
  EXPECT_EQ(log.Count("clip 'Empty' of animator controller 'Animations/Test' has no sprite frames"), 1);
  a->Play("Wave");
  // The sprite is set again because the Empty clip has cleared it.
  renderer->sprite = Sprites::Load("Sprites/Anim/D");
  Frames(1);
  EXPECT_TRUE(renderer->sprite) << "a clip without a sprite track leaves the sprite alone";
}

TEST_F(AnimTest, AControllerIsLoadedByResourcePathAndCached) {
  std::filesystem::create_directories(assets_ / "animations");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Load reads it.
  std::ofstream(assets_ / "animations" / "Walker.json") << kWalk;
  auto c = AnimatorController::Load("Animations/Walker");
  // Comparing shared pointers compares addresses, so the second load must return the very same
  // object, not an equal one.
  EXPECT_EQ(c, AnimatorController::Load("Animations/Walker"));
  EXPECT_EQ(c->resource(), "Animations/Walker");
  EXPECT_THROW(AnimatorController::Load("Animations/Nothing"), DataError);
}

}  // namespace
