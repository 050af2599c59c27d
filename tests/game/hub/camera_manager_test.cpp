// The camera manager on the real loop with the engine's camera rig: one manager, the bounds, the
// default target, target changes and the zoom routine.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider_2d.h"
#include "tests/game/fishing/dive_fixture.h"

namespace deckhand::testing {
namespace {

// Reads the zoom from the virtual camera but the position from the main camera, so a position
// check also covers the brain that carries one over to the other.
class CameraManagerTest : public DiveFixture {
 protected:
  float Lens() const { return vcam->orthographicSize; }
  // What is really on screen. It trails the virtual camera while a blend is running, so tests let
  // the blend time pass before they compare it.
  engine::Vec2 Shown() const { return engine::Camera::main()->transform().position().xy(); }
};

TEST_F(CameraManagerTest, StartsOnTheBoatAtTheDefaultZoomInsideTheBounds) {
  // The box covers x from -20 to 20 and y from -20 to 10. Around the boat at y 1 a lens of 8.5
  // shows -7.5 to 9.5, which fits, so the confiner has no cause to push the view up or down.
  engine::GameObject* bounds = Object("CameraBounds", {0, -5});
  bounds->tag = "CameraBounds";
  auto* box = bounds->AddComponent<engine::BoxCollider2D>();
  box->size = {40, 30};
  MakeBoat();
  boat->transform().SetPosition({3, 1});
  MakeCamera();
  // Set before the first frame, in which the manager passes its default blend on to the brain.
  cameraManager->defaultBlendTime = 0.5f;
  cameraManager->defaultBlendStyle = engine::CameraBlendStyle::Linear;
  Frames(1);
  EXPECT_EQ(CameraManager::Instance(), cameraManager);
  EXPECT_EQ(cameraManager->defaultTarget.Get(), &boat->transform());
  EXPECT_EQ(vcam->follow.Get(), &boat->transform());
  EXPECT_EQ(brain->defaultBlend, (engine::CameraBlendDefinition{engine::CameraBlendStyle::Linear, 0.5f}));
  EXPECT_EQ(Lens(), 8.5f);
  EXPECT_EQ(vcam->GetComponent<engine::CameraConfiner2D>()->boundingShape2D.Get(), box);
  // Twice the blend time of 0.5 s, so the camera has come to rest on the boat.
  Seconds(1.0f);
  EXPECT_NEAR(Shown().x, 3, 1e-3);
  EXPECT_NEAR(Shown().y, 1, 1e-3);
}

TEST_F(CameraManagerTest, WithoutBoundsItWarnsAndTheCameraIsNotConfined) {
  MakeBoat();
  MakeCamera();
  Frames(1);
  EXPECT_TRUE(log.Contains("CameraManager found no object tagged CameraBounds"));
  EXPECT_FALSE(vcam->GetComponent<engine::CameraConfiner2D>()->boundingShape2D);
}

TEST_F(CameraManagerTest, WithoutAMainCameraItSaysSoAndASecondManagerGivesWay) {
  // Created dormant so that the virtual camera is already in place when the manager wakes; the
  // message is logged during Activate, before any frame has run.
  engine::GameObject* lone = world().CreateDormant("Rig", nullptr);
  lone->AddComponent<engine::VirtualCamera>();
  auto* first = lone->AddComponent<CameraManager>();
  world().Activate(lone);
  EXPECT_TRUE(log.Contains("Rig can't find an  object tagged with MainCamera"));
  // A handle and not a plain pointer, because the object is destroyed within the next frame and
  // the handle can then be asked whether it still exists.
  engine::Handle<engine::GameObject> other = Object("Other");
  other->AddComponent<CameraManager>();
  Frames(1);
  EXPECT_EQ(CameraManager::Instance(), first);
  EXPECT_FALSE(other) << "the later manager destroyed its own object";
}

TEST_F(CameraManagerTest, OfTwoTargetChangesInOneFrameTheLastWins) {
  MakeCamera();
  engine::GameObject* a = Object("A", {-6, 0});
  engine::GameObject* b = Object("B", {6, 2});
  Frames(1);
  cameraManager->ChangeCameraTarget(&a->transform(), engine::CameraBlendStyle::Linear, 1);
  cameraManager->ChangeCameraTarget(&b->transform(), engine::CameraBlendStyle::EaseInOut, 0.5f);
  EXPECT_EQ(brain->defaultBlend, (engine::CameraBlendDefinition{engine::CameraBlendStyle::EaseInOut, 0.5f}));
  // Past the second change's 0.5 s but short of the first one's 1 s, so arriving here shows that
  // both the target and the blend of the last call are in use.
  Seconds(0.6f);
  EXPECT_NEAR(Shown().x, 6, 1e-3);
  EXPECT_NEAR(Shown().y, 2, 1e-3);
  cameraManager->resetCameraTarget(0);
  EXPECT_FALSE(vcam->follow) << "no boat in this scene: the default target is none";
}

// A duration of 0 makes ChangeCameraZoom do nothing, whereas resetCameraZoom without a duration
// sets the default size within the call, with no frame in between.
TEST_F(CameraManagerTest, AZoomOfNoTimeChangesNothingAndAResetIsImmediate) {
  MakeCamera();
  Frames(1);
  cameraManager->ChangeCameraZoom(4, 0);
  Seconds(0.5f);
  EXPECT_EQ(Lens(), 8.5f);
  vcam->orthographicSize = 3;
  cameraManager->resetCameraZoom();
  EXPECT_EQ(Lens(), 8.5f);
}

// Each step blends from the size reached so far, so the approach is front-loaded; with a curve
// that reaches 1 the lens ends exactly at the value.
TEST_F(CameraManagerTest, TheZoomIsFrontLoadedAndEndsExactlyOnItsValue) {
  MakeCamera();
  Frames(1);
  cameraManager->ChangeCameraZoom(4.5f, 1);
  Seconds(0.5f);
  // The way from 8.5 to 4.5 is 4 units long. A straight line would be at 6.5 after half the time,
  // or 0.5; more than 0.6 means a lens below 6.1.
  float covered = (8.5f - Lens()) / 4;
  EXPECT_GT(covered, 0.6f) << "more than the straight line's half way";
  EXPECT_LT(covered, 1);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Lens(), 4.5f);
  Frames(1);
  EXPECT_EQ(engine::Camera::main()->orthographicSize, 4.5f) << "the brain shows the lens";
}

TEST_F(CameraManagerTest, ANewZoomStopsTheOldOneWhereItStands) {
  MakeCamera();
  Frames(1);
  // A slow zoom of 3 s that is cut off after 0.3 s, well before it gets to 2.
  cameraManager->ChangeCameraZoom(2, 3);
  Seconds(0.3f);
  float reached = Lens();
  EXPECT_LT(reached, 8.5f);
  cameraManager->ChangeCameraZoom(12, 0.4f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Lens(), 12);
  // Goes past the moment when the first zoom would have ended, so a routine still running would
  // have pulled the lens towards 2.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(Lens(), 12) << "the first zoom does not come back";
  cameraManager->resetCameraZoom(0.2f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Lens(), 8.5f);
}

}  // namespace
}  // namespace deckhand::testing
