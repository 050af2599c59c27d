// The launcher's state machine on the real loop: the transition procedure and its enter and exit
// actions, the per-frame steps (dive time, full catch, the return), what a dive copies from the
// equipped records, and hook templates that cannot make a whole hook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fishing/hook_attacking.h"
#include "fishing/hook_movement.h"
#include "fishing/hook_trail_manager.h"
#include "tests/game/fishing/dive_fixture.h"
#include "tests/support/test_names.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

// The counters and helpers here are shared by the launcher tests. A test requests a state with
// setLauncherState, which runs the change at once, and then moves time forward with Frames or
// Seconds to let the per-frame steps act. Because the helpers read the launcher, camera and
// overlay anew on each call, they can be used before and after a change in the same test.
class HookLauncherTest : public DiveFixture {
 protected:
  void SetUp() override {
    DiveFixture::SetUp();
    MakeDiveRig();
    // These subscriptions need the launcher, so they come after MakeDiveRig. The tests request
    // their first state after this point, so the counters see the first entry into Idle as well.
    launcher->enterIdleStateEvent.Subscribe([this] { ++idleEntries; });
    launcher->enterFiringStateEvent.Subscribe([this] { ++firingEntries; });
    launcher->enterRetractStateEvent.Subscribe([this] { ++retractEntries; });
  }
  // Null when the launcher holds no hook, so tests assert on it before they dereference it. It
  // follows the launcher from dive to dive; a test that must watch one particular hook keeps its
  // own handle instead.
  engine::GameObject* Hook() const { return launcher->currnetHook.Get(); }
  // Checks the target and the blend together, so a camera on the right object that got there with
  // the wrong style or duration still fails. The blend time has to be exactly 1 second.
  bool CameraOn(const engine::Transform* target, engine::CameraBlendStyle style) const {
    return vcam->follow.Get() == target && brain->defaultBlend.style == style && brain->defaultBlend.time == 1.0f;
  }
  // The exit button is usable both at the station and during a dive, so it cannot tell the two
  // apart. The shop button and the instructions do that, and they must have opposite values in
  // OverlayDiving.
  bool OverlayAtStation() const {
    return overlay->gameObject().activeSelf() && overlay->shopButton->interactable && overlay->shopButton->enabled() &&
           overlay->exitButton->interactable && !overlay->instructions->activeSelf();
  }
  bool OverlayDiving() const {
    return overlay->gameObject().activeSelf() && !overlay->shopButton->interactable &&
           overlay->exitButton->interactable && overlay->instructions->activeSelf();
  }

  // The counts run through the whole test and include entries that were only preparation. A test
  // that dives more than once has to compare with a value taken beforehand.
  int idleEntries = 0, firingEntries = 0, retractEntries = 0;
};

TEST_F(HookLauncherTest, CreatedInactiveAndTheSceneDataIsCheckedInTheFirstFrame) {
  EXPECT_EQ(launcher->launcherState(), State::Inactive);
  EXPECT_EQ(log.Count("the hook cannot be fired"), 0) << "the complete rig reports nothing";
  // Thirty frames with no state request: if a per-frame step moved the launcher on by itself, the
  // state or the hook would show it here.
  Frames(30);
  EXPECT_EQ(launcher->launcherState(), State::Inactive) << "nothing but the callers leave Inactive";
  EXPECT_EQ(Hook(), nullptr);
}

// The launcher's listeners see every change in order, also for a dive that is called off inside
// its own Firing entry (the change back to Idle runs once the entry is over).
TEST_F(HookLauncherTest, ListenersSeeEveryChangeInOrder) {
  // Subscribed before the first request, so the list starts with the change from Inactive to Idle.
  std::vector<std::pair<State, State>> changes;
  launcher->stateChanged().Subscribe([&](State from, State to) { changes.emplace_back(from, to); });
  int steps = 0, firingExits = 0, retractExits = 0;
  launcher->firingStepEvent.Subscribe([&] { ++steps; });
  launcher->exitFiringStateEvent.Subscribe([&] { ++firingExits; });
  launcher->exitRetractStateEvent.Subscribe([&] { ++retractExits; });
  // The three arguments are the move speed, the retraction speed and the dive time. With a dive
  // time of 0 the first firing step already finds the time used up.
  EquipRod(5, 5, 0);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  // A dive time of 0 turns back in the first firing frame, and the hook is still at the firing
  // point: back to Idle within the same frame.
  Frames(1);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  // The step that turns the hook back still raises its event, so the count is 1 and not 0. The
  // exits of Firing and of Retracting then follow in that same frame.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(firingExits, 1);
  EXPECT_EQ(retractExits, 1);

  stats->currentRod = nullptr;  // nothing to dive with: called off
  launcher->setLauncherState(State::Firing);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  // The first four pairs are the complete dive, the last two the one that was called off. The
  // called-off dive still reports its entry into Firing but never passes through Retracting, since
  // there is no hook to bring back.
  EXPECT_EQ(changes, (std::vector<std::pair<State, State>>{{State::Inactive, State::Idle},
                                                           {State::Idle, State::Firing},
                                                           {State::Firing, State::Retracting},
                                                           {State::Retracting, State::Idle},
                                                           {State::Idle, State::Firing},
                                                           {State::Firing, State::Idle}}));
  // One exit comes from the complete dive and one from the called-off dive. Listeners of the exit
  // event therefore get their chance to clean up even when no hook was spawned.
  EXPECT_EQ(firingExits, 2);
  EXPECT_TRUE(OverlayAtStation()) << "the overlay heard the end of Firing";
}

// The camera and the overlay listen to the launcher; a scene that has neither still dives.
TEST_F(HookLauncherTest, ADiveNeedsNoCameraAndNoOverlay) {
  // Destroyed at once and before the first state change, so that no launcher event of this test
  // can reach the camera or the overlay.
  world().DestroyImmediate(&cameraManager->gameObject());
  world().DestroyImmediate(&overlay->gameObject());
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  ASSERT_NE(Hook(), nullptr);
  // The frames matter as much as the spawn: the firing steps have to run without the two
  // listeners, not just the entry.
  Frames(2);
  EXPECT_EQ(launcher->launcherState(), State::Firing);
  EXPECT_EQ(firingEntries, 1);
}

TEST_F(HookLauncherTest, EnteringIdleRaisesItsEventAndFollowsThePlayerEvenWhenAlreadyIdle) {
  launcher->setLauncherState(State::Idle);
  EXPECT_EQ(idleEntries, 1);
  EXPECT_TRUE(CameraOn(&player->transform(), engine::CameraBlendStyle::EaseInOut));
  // Points the camera elsewhere with a hard cut of 0 seconds. Without this the camera would still
  // be on the player from the first entry, and the second check would pass even if entering Idle
  // again did nothing.
  cameraManager->ChangeCameraTarget(boat->transform().parent(), engine::CameraBlendStyle::Cut, 0);
  launcher->setLauncherState(State::Idle);
  EXPECT_EQ(idleEntries, 2) << "no same-state guard";
  EXPECT_TRUE(CameraOn(&player->transform(), engine::CameraBlendStyle::EaseInOut));
  EXPECT_EQ(firingEntries + retractEntries, 0);
}

TEST_F(HookLauncherTest, FiringSpawnsTheEquippedHookAtTheFiringPointWithTheRodsSpeedsAndTheHooksDamage) {
  // A position and an angle away from zero, so a hook spawned with a default transform would fail
  // the checks below.
  firingPoint->SetPosition({1.5f, -2, 0});
  firingPoint->SetLocalEulerAngles({0, 0, 30});
  EquipRod(7, 9, 4);
  EquipHook("Prefabs/Hook", 3);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);

  ASSERT_NE(Hook(), nullptr);
  EXPECT_EQ(Hook()->transform().position(), (engine::Vec3{1.5f, -2, 0}));
  // The angle is compared with a tolerance because it may pick up float rounding on the way
  // through the rotation; the position is expected to be copied exactly.
  EXPECT_NEAR(Hook()->transform().rotationZ(), 30, 1e-4);
  // Asserted and not just expected, because the next lines dereference these handles.
  ASSERT_TRUE(launcher->currentHookMovement && launcher->currentHookAttacking && launcher->currentHookTrail);
  EXPECT_EQ(launcher->currentHookMovement->moveSpeed, 7);
  EXPECT_EQ(launcher->currentHookMovement->retractionSpeed, 9);
  EXPECT_EQ(launcher->currentHookAttacking->damage, 3);
  EXPECT_FALSE(launcher->currentHookAttacking->isRetracting);
  // No frame has run since the entry, so the depth must be at its starting value. A depth carried
  // over from an earlier dive would shorten the next one.
  EXPECT_EQ(launcher->currentDepth, 0);
  EXPECT_EQ(firingEntries, 1);
  EXPECT_EQ(log.Count("hook spawn"), 1);
  EXPECT_TRUE(CameraOn(&Hook()->transform(), engine::CameraBlendStyle::Linear));
}

TEST_F(HookLauncherTest, TheDiveTurnsBackWhenItsTimeIsUpAndEndsWhenTheHookIsBackAtTheFiringPoint) {
  EquipRod(4, 5, 1);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  // The handle does not keep the hook alive: it turns false once the object is gone, which is how
  // the end of the dive is checked below.
  engine::Handle<engine::GameObject> hook = Hook();
  // With a dive time of 1 second, the checks at 0.9 and at 1.1 seconds enclose the turning point
  // without depending on the exact frame in which it happens.
  Seconds(0.9f);
  EXPECT_EQ(launcher->launcherState(), State::Firing);
  EXPECT_TRUE(OverlayDiving()) << "every firing frame keeps the instructions up and the shop closed";
  Seconds(0.2f);
  EXPECT_EQ(launcher->launcherState(), State::Retracting);
  EXPECT_EQ(retractEntries, 1);
  EXPECT_TRUE(launcher->currentHookMovement->isRetracting);
  EXPECT_EQ(launcher->currentHookMovement->retractionPoint.Get(), firingPoint);
  EXPECT_TRUE(launcher->currentHookAttacking->isRetracting);
  EXPECT_TRUE(OverlayAtStation()) << "leaving Firing gives the shop back while the hook still returns";
  // The hook must be far beyond the 0.3 at which a return counts as finished. Otherwise Retracting
  // could end at once and the return trip would not be tested.
  EXPECT_GT(std::fabs(hook->transform().position().y - firingPoint->position().y), 5);

  // The limit of 600 frames turns a hook that never arrives into a failed check on the next line
  // instead of a test that never ends.
  for (int i = 0; i < 600 && launcher->launcherState() == State::Retracting; ++i) Frames(1);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  // Gives the destruction of the hook a frame to complete before the handle is checked.
  Frames(1);
  EXPECT_FALSE(hook) << "the hook goes with the end of the dive";
  EXPECT_EQ(launcher->currentHookMovement.Get(), nullptr);
  // One entry was requested at the start of the test, the other comes from the end of the return.
  EXPECT_EQ(idleEntries, 2);
  EXPECT_TRUE(CameraOn(&player->transform(), engine::CameraBlendStyle::EaseInOut))
      << "the boat's linear blend is replaced at once by the player's";
}

// A dive whose hook is still within 0.3 of the firing point when it turns back (a dive time of 0)
// goes through Retracting to Idle in one frame; the test ignores z.
TEST_F(HookLauncherTest, AHookStillAtTheFiringPointWhenTheDiveTurnsBackEndsTheDiveInTheSameFrame) {
  for (float z : {0.0f, 5.0f}) {
    SCOPED_TRACE("firing point z " + std::to_string(z));
    firingPoint->SetPosition({0, -2, z});
    EquipRod(4, 5, 0);
    launcher->setLauncherState(State::Idle);
    // Taken after the explicit change to Idle, so the plus one below counts just the entry that
    // ends the dive.
    int idleBefore = idleEntries, retractBefore = retractEntries;
    launcher->setLauncherState(State::Firing);
    engine::Handle<engine::GameObject> hook = Hook();
    ASSERT_TRUE(hook);
    Frames(1);
    EXPECT_EQ(launcher->launcherState(), State::Idle);
    EXPECT_EQ(retractEntries, retractBefore + 1);
    EXPECT_EQ(idleEntries, idleBefore + 1);
    // Both outcomes are right at this point: the object may be gone already, or be marked as
    // destroyed and still waiting for its removal.
    EXPECT_TRUE(!hook || hook->isDestroyed());
    EXPECT_TRUE(OverlayAtStation());
    EXPECT_TRUE(CameraOn(&player->transform(), engine::CameraBlendStyle::EaseInOut));
    // Lets the old hook disappear before the next round of the loop spawns another.
    Frames(1);
  }
}

TEST_F(HookLauncherTest, ACatchThatFillsDuringTheDiveTurnsTheHookBackAtTheNextFiringStep) {
  // A dive time of 100 seconds rules out the clock as the reason for turning back.
  EquipRod(4, 5, 100);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  Seconds(0.5f);
  FillCatch(5);
  // Filling the catch does not change the state by itself. The launcher notices it in its next
  // firing step, so the state changes one frame later.
  EXPECT_EQ(launcher->launcherState(), State::Firing);
  Frames(1);
  EXPECT_EQ(launcher->launcherState(), State::Retracting);
  EXPECT_LT(launcher->currentDepth, 1) << "the dive time was nowhere near used up";
}

TEST_F(HookLauncherTest, ANewDiveNeverLeavesTheHookOfAnEarlierOneBehind) {
  EquipRod(4, 5, 100);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  // Kept separately because the launcher's own handle refers to the new hook once the second dive
  // has started.
  engine::Handle<engine::GameObject> first = Hook();
  launcher->setLauncherState(State::Idle);  // the start message's OK, say, in the middle of a dive
  launcher->setLauncherState(State::Firing);
  Frames(1);
  EXPECT_FALSE(first);
  // Exactly one hook: the first has been removed and the second is still there, so the cleanup did
  // not take the new hook along with the old one.
  EXPECT_EQ(world().FindObjectsOfType<HookMovement>().size(), 1u);
}

// One hook template that cannot serve a dive, with the line the launcher must log for it.
struct BrokenHook {
  const char* templatePath;
  const char* errorLine;  // after the launcher's name
};

// gtest does not accept an empty parameter name, so the case without a path gets a fixed one.
std::string Name(const BrokenHook& c) {
  return *c.templatePath != '\0' ? testsupport::NamePart(c.templatePath) : "no_template_path";
}
// gtest finds this overload by argument type and prints the readable name in its output instead of
// the bytes of the struct.
void PrintTo(const BrokenHook& c, std::ostream* os) { *os << Name(c); }

class BrokenHookTest : public HookLauncherTest, public ::testing::WithParamInterface<BrokenHook> {};

// Reported once, in the scene's first frame; a dive then ends at once, cleanly: no hook is left,
// nothing was copied, the launcher is Idle and the boat can be used again.
TEST_P(BrokenHookTest, IsReportedWhenTheSceneStartsAndADiveWithItEndsCleanly) {
  // SetUp has already built a complete rig. It is thrown away and its parts are made again one by
  // one, so that the broken hook is equipped before the launcher under test has its first frame.
  engine::World::Reset();
  UIManager::Reset();
  MakeInventory();
  MakeStats();
  MakeCamera();
  MakeBoat();
  Frames(1);
  EquipHook(GetParam().templatePath);
  // From here on the log counts cover only what the new launcher reports.
  log.Clear();
  launcher = nullptr;
  // A fresh launcher checks in its first frame what is equipped then.
  engine::GameObject* second = Object("Launcher2");
  // The object's name, Launcher2, appears in the launcher's messages, which ties the expected line
  // to this launcher.
  HookLauncher* checked = second->AddComponent<HookLauncher>();
  checked->firingPoint = firingPoint;
  checked->playerTransform = &player->transform();
  Frames(1);
  // For the first case this gives "Launcher2 could not find a HookMovement component in the
  // current hook". The missing-template lines start with a colon, which gives "Launcher2: the
  // equipped hook 'Test' has no hook template".
  std::string line = std::string("Launcher2") + GetParam().errorLine;
  EXPECT_EQ(log.Count(line), 1) << "expected: " << line;

  // The counters of the fixture listen to the launcher made in SetUp, so this one needs its own.
  int idle = 0, firing = 0;
  checked->enterIdleStateEvent.Subscribe([&] { ++idle; });
  checked->enterFiringStateEvent.Subscribe([&] { ++firing; });
  checked->setLauncherState(State::Idle);
  checked->setLauncherState(State::Firing);
  EXPECT_EQ(checked->launcherState(), State::Idle);
  EXPECT_EQ(firing, 0) << "no splash for a dive that never started";
  // The first entry was requested, the second is the fall back from the failed dive.
  EXPECT_EQ(idle, 2);
  Frames(2);
  // Each incomplete template lacks a different part, so looking for one component type could miss
  // a leftover hook. The sum of all three is 0 only if none of the parts remains.
  EXPECT_EQ(world().FindObjectsOfType<HookAttacking>().size() + world().FindObjectsOfType<HookMovement>().size() +
                world().FindObjectsOfType<HookTrailManager>().size(),
            0u);
  EXPECT_EQ(checked->currnetHook.Get(), nullptr);
  EXPECT_EQ(log.Count("hook spawn"), 0);
  // One line comes from the check in the first frame, and the attempted dive may add one more.
  // Further frames must not add to that.
  EXPECT_LE(log.Count(line), 2) << "the same fault is not repeated every frame";
}

// The first three templates exist but lack one component each. The last two, a path that leads to
// no template and an empty path, must give the same message.
INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenHookTest,
    ::testing::Values(
        BrokenHook{"Prefabs/HookNoMovement", " could not find a HookMovement component in the current hook"},
        BrokenHook{"Prefabs/HookNoAttacking", " could not find a HookAttacking component in the current hook"},
        BrokenHook{"Prefabs/HookNoTrail", " could not find a HookTrail component in the current hook"},
        BrokenHook{"Prefabs/NoSuchHook", ": the equipped hook 'Test' has no hook template"},
        BrokenHook{"", ": the equipped hook 'Test' has no hook template"}),
    testsupport::CaseName());

TEST_F(HookLauncherTest, WithoutEquipmentOrFiringPointTheDiveIsCalledOffAndReported) {
  stats->currentRod.reset();
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_TRUE(log.Contains("no hook or rod is equipped"));
  // A rod is equipped again, so the missing firing point is the one thing left that can stop the
  // second dive.
  EquipRod(4, 5, 3);
  launcher->firingPoint.Reset();
  launcher->setLauncherState(State::Firing);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_TRUE(log.Contains("HookLauncher.firingPoint is not set"));
  Frames(2);
  EXPECT_EQ(world().FindObjectsOfType<HookMovement>().size(), 0u);
}

}  // namespace
}  // namespace deckhand::testing
