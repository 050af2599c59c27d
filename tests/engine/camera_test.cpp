// The camera rig on the real frame loop: the brain on the main camera shows the live virtual
// camera, blends on a change of camera or follow target (cut, linear, ease-in-out, on scaled
// time), and the confiner keeps the view inside the bounds collider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/animation_curve.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_confiner_2d.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/object_builder.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// 20 frames make one second, so a blend of 1 s moves on by a twentieth in each frame.
constexpr float kFrame = 0.05f;

// Builds a main camera with a brain, one virtual camera and two targets, A at the origin and B at
// (10, 4). With A at the origin, a blend that is a share w of the way to B shows (10w, 4w). Tests
// change the virtual camera or its target, run frames, and read what the main camera shows.
class CameraTest : public ::testing::Test {
 protected:
  // Also called by hand between the cases of a table, so it must start with the reset and assign
  // every pointer anew; the old ones are dead after World::Reset().
  void SetUp() override {
    World::Reset();
    // The aspect ratio of 16:9 decides how wide a lens sees, and the confiner tests compute with
    // it.
    Screen::SetSize(1920, 1080);
    GameObject* main = world().CreateGameObject("Main Camera");
    main->tag = "MainCamera";
    main->transform().SetPosition({0, 0, -10});
    camera = main->AddComponent<Camera>();
    brain = main->AddComponent<CameraBrain>();
    vcam = Rig("Rig", 10);
    a = Target("A", {0, 0});
    b = Target("B", {10, 4});
  }
  void TearDown() override { World::Reset(); }

  World& world() { return World::Instance(); }
  // Starts without a follow target. The lens of 8.5 is the same in each rig, so a test that wants
  // to see the lens blend sets another.
  VirtualCamera* Rig(const std::string& name, int priority) {
    auto* v = world().CreateGameObject(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->orthographicSize = 8.5f;
    return v;
  }
  Transform* Target(const std::string& name, Vec2 p) {
    GameObject* g = world().CreateGameObject(name);
    g->transform().SetPosition(p);
    return &g->transform();
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world().Frame(dt);
  }
  // Reads the real camera and not the virtual one, so it is what the brain has written after
  // blending and confining.
  Vec2 Shown() const { return camera->transform().position().xy(); }
  // Starts on A, then changes to `to` with the given blend; the change frame has run.
  void ChangeFromA(Transform* to, CameraBlendDefinition blend) {
    // The first frame settles the view on A, giving the blend a view to start from. The change
    // frame counts as time 0 of the blend: a linear blend still shows A then, and n further frames
    // are n * 0.05 s into it.
    vcam->follow = a;
    Frames(1);
    brain->defaultBlend = blend;
    vcam->follow = to;
    Frames(1);
  }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* vcam = nullptr;
  Transform* a = nullptr;
  Transform* b = nullptr;
};

TEST_F(CameraTest, BlendsToANewFollowTargetAlongTheirCurve) {
  struct Case {
    const char* name;
    CameraBlendDefinition blend;
    float elapsed;  // after the change frame
    float weight;   // share of the way from A to B
  };
  // The eased weights are 3t^2 - 2t^3, with t as the share of the blend time. At t = 0.25 that is
  // 0.1875 - 0.03125 = 0.15625; half a second into a blend of two seconds is the same t.
  const std::vector<Case> cases = {
      {"cut arrives in the change frame", {CameraBlendStyle::Cut, 1}, 0, 1},
      {"a blend of no time is a cut", {CameraBlendStyle::Linear, 0}, 0, 1},
      {"linear shows the start in the change frame", {CameraBlendStyle::Linear, 1}, 0, 0},
      {"linear halfway", {CameraBlendStyle::Linear, 1}, 0.5f, 0.5f},
      {"linear arrives", {CameraBlendStyle::Linear, 1}, 1, 1},
      {"ease-in-out is slow at first", {CameraBlendStyle::EaseInOut, 1}, 0.25f, 0.15625f},
      {"ease-in-out halfway", {CameraBlendStyle::EaseInOut, 1}, 0.5f, 0.5f},
      {"ease-in-out is slow at the end", {CameraBlendStyle::EaseInOut, 1}, 0.75f, 0.84375f},
      {"ease-in-out over two seconds", {CameraBlendStyle::EaseInOut, 2}, 0.5f, 0.15625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ChangeFromA(b, c.blend);
    // Adding 0.5 rounds to the nearest frame count; a bare cast would turn a quotient just under 5
    // into 4.
    Frames(static_cast<int>(c.elapsed / kFrame + 0.5f));
    EXPECT_NEAR(Shown().x, 10 * c.weight, 1e-3f);
    EXPECT_NEAR(Shown().y, 4 * c.weight, 1e-3f);
    // A blend that has arrived is over in that same frame, so a cut never reports blending.
    EXPECT_EQ(brain->IsBlending(), c.weight < 1);
    EXPECT_EQ(camera->orthographicSize, 8.5f);
    EXPECT_EQ(camera->transform().position().z, -10) << "the camera keeps its depth";
  }
}

TEST_F(CameraTest, TheLastChangeBeforeAFrameWins) {
  Transform* c = Target("C", {-8, 0});
  vcam->follow = a;
  Frames(1);
  // Target and blend are both set twice with no frame between, and the brain compares only at the
  // next frame. The change frame and 5 more are 0.25 s into the eased blend to C, so x is -8 *
  // 0.15625 = -1.25. A y other than 0 would betray a blend towards B.
  brain->defaultBlend = {CameraBlendStyle::Linear, 1};
  vcam->follow = b;
  brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1};
  vcam->follow = c;
  Frames(1 + 5);
  EXPECT_NEAR(Shown().x, -8 * 0.15625f, 1e-3f) << "to C, eased";
  EXPECT_NEAR(Shown().y, 0, 1e-3f);
}

TEST_F(CameraTest, AChangeDuringABlendStartsFromTheViewShown) {
  ChangeFromA(b, {CameraBlendStyle::Linear, 1});
  Frames(10);  // halfway: (5, 2)
  vcam->follow = a;
  // The change frame still shows (5, 2), the start of the new blend. Ten frames later half of the
  // way to A is done, which gives (2.5, 1).
  Frames(1 + 10);
  EXPECT_NEAR(Shown().x, 2.5f, 1e-3f);
  EXPECT_NEAR(Shown().y, 1, 1e-3f);
  Frames(10);
  EXPECT_NEAR(Shown().x, 0, 1e-3f);
  EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraTest, BlendsRunOnScaledTimeUnlessToldOtherwise) {
  ChangeFromA(b, {CameraBlendStyle::Linear, 1});
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_NEAR(Shown().x, 0, 1e-3f) << "paused";
  // Switched on in mid-blend: the stalled blend goes on from where it stood, and 10 frames of 0.05
  // s bring it halfway.
  brain->ignoreTimeScale = true;
  Frames(10);
  EXPECT_NEAR(Shown().x, 5, 1e-3f);
}

TEST_F(CameraTest, AfterABlendTheCameraFollowsItsTargetRigidlyOrDamped) {
  ChangeFromA(b, {CameraBlendStyle::Linear, 0.5f});
  Frames(10);
  // With no damping the view goes along in the same frame, from 10 to 13.
  b->Translate({3, 0, 0});
  Frames(1);
  EXPECT_NEAR(Shown().x, 13, 1e-3f);
  vcam->damping = {1, 1};
  b->Translate({10, 0, 0});
  // The target now stands at 23, 10 units ahead of the view. A damping of 1 leaves 1% of that gap
  // after one second, so the view is 0.1 behind.
  Frames(20);  // one second: all but 1% of the gap closed
  EXPECT_NEAR(Shown().x, 23 - 0.1f, 2e-3f);
  EXPECT_FALSE(brain->IsBlending()) << "damping is the camera's own motion, not a blend";
}

TEST_F(CameraTest, TheLiveCameraIsTheHighestPriority) {
  vcam->follow = a;
  Frames(1);
  // Made after the first frame, so that the brain has the lower camera's view to blend from.
  // Halfway, x is 5 and the lens is midway between 8.5 and 4.5.
  VirtualCamera* close = Rig("CloseUp", 20);
  close->follow = b;
  close->orthographicSize = 4.5f;
  brain->defaultBlend = {CameraBlendStyle::Linear, 1};
  Frames(1 + 10);
  EXPECT_EQ(brain->ActiveVirtualCamera(), close);
  EXPECT_NEAR(Shown().x, 5, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 6.5f, 1e-3f) << "the lens blends too";
  // Disabling the live camera hands over to the next in priority, and this too is a blend, here
  // left to run its full 20 frames.
  close->SetEnabled(false);
  Frames(1 + 20);
  EXPECT_EQ(brain->ActiveVirtualCamera(), vcam);
  EXPECT_NEAR(Shown().x, 0, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 8.5f, 1e-3f);
  // The lens of the live camera shows at once (a zoom routine writes it every step).
  vcam->orthographicSize = 6;
  Frames(1);
  EXPECT_EQ(camera->orthographicSize, 6);
}

TEST_F(CameraTest, ALostTargetLeavesTheViewWhereItIs) {
  vcam->follow = b;
  Frames(2);
  // The target goes in the course of the next frame and the pointer b is dead after it. A target
  // that vanishes is not a change to another one, so the view must hold at (10, 4) with no blend.
  world().Destroy(&b->gameObject());
  Frames(3);
  EXPECT_NEAR(Shown().x, 10, 1e-3f);
  EXPECT_NEAR(Shown().y, 4, 1e-3f);
  EXPECT_FALSE(brain->IsBlending());
}

// Bounds of 40 x 20 around the origin; the screen is 16:9, so a lens of 5 shows 17.78 x 10.
TEST_F(CameraTest, TheConfinerKeepsTheViewInsideTheBounds) {
  struct Case {
    const char* name;
    Vec2 target;
    float lens;
    Vec2 expected;
  };
  // The view's centre must stay half a view away from each edge. With a lens of 5 that leaves x
  // within 20 - 8.89 = 11.11 either side of the origin and y within 5.
  const float halfWidth = 5 * 16.0f / 9.0f;
  const std::vector<Case> cases = {
      {"well inside", {1, 2}, 5, {1, 2}},
      {"past the right edge", {19, 0}, 5, {20 - halfWidth, 0}},
      {"past the top left corner", {-30, 30}, 5, {-20 + halfWidth, 5}},
      {"below the floor", {3, -9}, 5, {3, -5}},
      {"a view larger than the bounds is centred", {5, 3}, 15, {0, 0}},
  };
  GameObject* bounds = world().CreateGameObject("CameraBounds");
  auto* box = bounds->AddComponent<BoxCollider2D>();
  box->size = {40, 20};
  box->isTrigger = true;
  auto* confiner = vcam->gameObject().AddComponent<CameraConfiner2D>();
  confiner->boundingShape2D = box;
  Transform* target = Target("Target", {0, 0});
  vcam->follow = target;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->SetPosition(c.target);
    vcam->orthographicSize = c.lens;
    // The follow target stays the same object and there is no damping, so one frame is enough for
    // each case, without a blend.
    Frames(1);
    EXPECT_NEAR(Shown().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(Shown().y, c.expected.y, 1e-3f);
  }
  // The bounds follow their object; without a shape nothing is confined.
  vcam->orthographicSize = 5;
  target->SetPosition({19, 0});
  // The right limit moves with the bounds to 30 - 8.89 = 21.11, so 19 is now allowed where 11.11
  // was the end before.
  bounds->transform().SetPosition({10, 0});
  Frames(1);
  EXPECT_NEAR(Shown().x, 19, 1e-3f);
  confiner->boundingShape2D = nullptr;
  target->SetPosition({100, 0});
  Frames(1);
  EXPECT_NEAR(Shown().x, 100, 1e-3f);
}

TEST_F(CameraTest, WithoutAVirtualCameraTheCameraStays) {
  vcam->SetEnabled(false);
  // With no live camera the brain must not write to the transform, so a position set by hand
  // stays.
  camera->transform().SetPosition({3, 3, -10});
  Frames(3);
  EXPECT_EQ(Shown(), (Vec2{3, 3}));
}

TEST_F(CameraTest, RigSettingsReadFromData) {
  LoadContext ctx("test.json", false);
  CameraBlendDefinition blend;
  SettingCodec<CameraBlendDefinition>::Read(Json::parse(R"({"style": "Linear", "time": 1})"), blend, ctx);
  EXPECT_EQ(blend, (CameraBlendDefinition{CameraBlendStyle::Linear, 1}));
  // Each of these texts has one fault: an unknown style, a negative time, a misspelt key. A
  // misspelt key has to throw, or the setting would silently keep its default.
  EXPECT_THROW(SettingCodec<CameraBlendDefinition>::Read(Json::parse(R"({"style": "Wobble"})"), blend, ctx), DataError);
  EXPECT_THROW(SettingCodec<CameraBlendDefinition>::Read(Json::parse(R"({"time": -1})"), blend, ctx), DataError);
  EXPECT_THROW(SettingCodec<CameraBlendDefinition>::Read(Json::parse(R"({"tiem": 1})"), blend, ctx), DataError);
  for (const char* type : {"VirtualCamera", "CameraBrain", "CameraConfiner2D"}) {
    EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;
  }
  // Data refers to settings by these strings, so renaming one breaks the scenes that use it.
  EXPECT_NE(ComponentRegistry::Find("VirtualCamera")->FindSetting("follow"), nullptr);
  EXPECT_NE(ComponentRegistry::Find("CameraBrain")->FindSetting("defaultBlend"), nullptr);
  EXPECT_NE(ComponentRegistry::Find("CameraConfiner2D")->FindSetting("boundingShape2D"), nullptr);
}

// A rig as a scene holds it: the confiner's shape and the follow target are references by path.
TEST_F(CameraTest, ARigBuiltFromDataFollowsAndIsConfined) {
  // Takes the fixture's own camera out, leaving the one built from data as the only candidate.
  vcam->SetEnabled(false);
  const Json def = Json::parse(R"({
    "name": "Rig",
    "children": [
      {"name": "CameraBounds", "components": [{"type": "BoxCollider2D", "size": [40, 20], "isTrigger": true}]},
      {"name": "Boat", "position": [30, 0]},
      {"name": "VCam", "components": [
        {"type": "VirtualCamera", "follow": "Boat", "orthographicSize": 5, "priority": 11},
        {"type": "CameraConfiner2D", "boundingShape2D": "CameraBounds"}]}
    ]})");
  LoadContext ctx("rig.json", false);
  // The order matters: the objects are built first, the roots tell the context where paths such as
  // "Boat" are looked up, ResolveAll() turns the paths into references, and only then does
  // activation run the hooks, which can count on them.
  GameObject* root = ObjectBuilder::Build(def, nullptr, ctx);
  ctx.SetRoots({root});
  ctx.ResolveAll();
  world().Activate(root);
  // A cut shows the final view after one frame. The boat at 30 lies outside the bounds, so the
  // view stops at 20 - 8.89 = 11.11.
  brain->defaultBlend = {CameraBlendStyle::Cut, 0};
  Frames(1);
  EXPECT_NEAR(Shown().x, 20 - 5 * 16.0f / 9.0f, 1e-3f);
  EXPECT_EQ(camera->orthographicSize, 5);
}

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  LoadContext ctx("test.json", false);
  // Parses the text form of a curve, as data would hold it, so the table can mix curves from data
  // with curves made in code.
  auto read = [&](const char* text) {
    AnimationCurve curve;
    SettingCodec<AnimationCurve>::Read(Json::parse(text), curve, ctx);
    return curve;
  };
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time, value;
  };
  const std::vector<Case> cases = {
      {"linear", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
      {"ease-in-out", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"named in data", read(R"("EaseInOut")"), 0.75f, 0.84375f},
      {"keys without tangents are straight", read("[[0, 0], [0.5, 1], [1, 0]]"), 0.75f, 0.5f},
      {"keys with tangents", read("[[0, 0, 0, 0], [1, 1, 0, 0]]"), 0.5f, 0.5f},
      {"held before the first key", read("[[0.2, 0.3], [1, 1]]"), -1, 0.3f},
      {"held after the last key", read("[[0, 0], [1, 0.8]]"), 3, 0.8f},
      {"an empty curve is zero", AnimationCurve{}, 0.5f, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
  AnimationCurve curve;
  // Rejected in turn: keys whose times run backwards, a key with a time but no value, and a curve
  // name that does not exist.
  EXPECT_THROW(SettingCodec<AnimationCurve>::Read(Json::parse("[[1, 0], [0, 1]]"), curve, ctx), DataError);
  EXPECT_THROW(SettingCodec<AnimationCurve>::Read(Json::parse("[[1]]"), curve, ctx), DataError);
  EXPECT_THROW(SettingCodec<AnimationCurve>::Read(Json::parse(R"("Bouncy")"), curve, ctx), DataError);
}

}  // namespace
}  // namespace engine
