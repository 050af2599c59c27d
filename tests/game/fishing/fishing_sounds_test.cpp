// The launcher's sounds on the real loop: the splash of each dive, the pull-out splash of every
// entry into Idle, subscriptions made once on start, and the ambience hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "fishing/fishing_sound_clips.h"
#include "fishing/ocean_ambient_sound.h"
#include "tests/game/fishing/dive_fixture.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

// Sets launcher states and checks which clips the audio output recorded and how many listeners the
// launcher's events hold. SetUp hangs the sound object under the boat, where it looks for the
// launcher, and runs one frame so that its start can subscribe. A state set before that frame
// would go unheard. The ambience test adds a second listener outside the boat and compares event
// counts against a baseline.
class FishingSoundsTest : public DiveFixture {
 protected:
  void SetUp() override {
    DiveFixture::SetUp();
    MakeDiveRig();
    // Built dormant so that play-on-awake is off and both clips are assigned before the components
    // wake.
    engine::GameObject* g = world().CreateDormant("FishingSounds", &boat->transform());
    auto* source = g->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    sounds = g->AddComponent<FishingSoundClips>();
    sounds->splash = engine::AudioClip::Load("Sounds/Splash");
    sounds->pulloutSplash = engine::AudioClip::Load("Sounds/PullSplash");
    world().Activate(g);
    Frames(1);
  }
  // The pointers refer to entries owned by the audio output, so the tests read them before running
  // any more frames.
  static std::vector<const engine::AudioPlay*> Plays(const std::string& clip) {
    std::vector<const engine::AudioPlay*> out;
    for (const engine::AudioPlay& p : engine::AudioOutput::Plays()) {
      if (p.clip == clip) out.push_back(&p);
    }
    return out;
  }
  FishingSoundClips* sounds = nullptr;
};

// Setting Idle while already idle counts as another entry, so two calls give two pull-out
// splashes.
TEST_F(FishingSoundsTest, FindsTheLauncherUnderItsParentAndPlaysThePullOutSplashOnEveryIdleEntry) {
  EXPECT_EQ(sounds->hookLauncher.Get(), launcher);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Idle);
  EXPECT_EQ(Plays("Sounds/PullSplash").size(), 2u);
  EXPECT_TRUE(Plays("Sounds/Splash").empty());
}

// Firing follows Idle with no frame between, so the dive splash starts while the pull-out splash
// is still sounding. The one second that follows lets the pull-out splash finish, which gives it
// an end time to measure.
TEST_F(FishingSoundsTest, EachDivePlaysTheSplashOnceOverWhateverIsPlaying) {
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  Seconds(1.0f);
  auto splashes = Plays("Sounds/Splash");
  ASSERT_EQ(splashes.size(), 1u);
  auto pulls = Plays("Sounds/PullSplash");
  ASSERT_EQ(pulls.size(), 1u);
  ASSERT_TRUE(pulls[0]->endTime.has_value());
  EXPECT_NEAR(*pulls[0]->endTime - pulls[0]->startTime, sounds->pulloutSplash.length(), 0.05)
      << "the idle entry's pull-out splash played to its end, not cut off by the splash";
  EXPECT_LT(splashes[0]->startTime, *pulls[0]->endTime) << "the two overlap";
}

// Disabling drops the subscriptions. They are made in the start, which runs once, so enabling does
// not bring them back.
TEST_F(FishingSoundsTest, AComponentDisabledAndEnabledAgainStaysSilent) {
  sounds->SetEnabled(false);
  sounds->SetEnabled(true);
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  Frames(2);
  EXPECT_TRUE(Plays("Sounds/PullSplash").empty());
  EXPECT_TRUE(Plays("Sounds/Splash").empty());
}

TEST_F(FishingSoundsTest, TheAmbienceFindsTheBoatsLauncherAndListensToIdleAndFiring) {
  // The sound object from SetUp already listens to these events, so the test compares with the
  // counts taken here instead of with fixed numbers.
  size_t idle = launcher->enterIdleStateEvent.Count(), firing = launcher->enterFiringStateEvent.Count();
  auto* ambience = Object("Ambience")->AddComponent<OceanAmbientSound>();
  Frames(1);
  EXPECT_EQ(ambience->HookLauncher.Get(), launcher);
  EXPECT_EQ(launcher->enterIdleStateEvent.Count(), idle + 1);
  EXPECT_EQ(launcher->enterFiringStateEvent.Count(), firing + 1);
  Frames(3);
  EXPECT_EQ(launcher->enterIdleStateEvent.Count(), idle + 1) << "found once, not every frame";
  world().Destroy(&ambience->gameObject());
  Frames(1);
  EXPECT_EQ(launcher->enterIdleStateEvent.Count(), idle);
}

}  // namespace
}  // namespace deckhand::testing
