// The hub's start overlay on the real loop: the camera on the starting point before play, and the
// first key (or play already under way) starting play, with the fishing overlay at the fishing spot.
#include "flow/main_menu.h"

#include <gtest/gtest.h>

#include "tests/game/fishing/dive_fixture.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

class MainMenuTest : public DiveFixture {
 protected:
  // Call it after MakeDiveRig, as the tests here do, because it hands the menu the fixture's
  // overlay. hookLauncher is left unset on purpose: the first test expects the menu to have found
  // the launcher by itself.
  MainMenu* MakeMainMenu() {
    engine::GameObject* start = Object("StartPoint", {-6, 6});
    menu = Object("MainMenu")->AddComponent<MainMenu>();
    menu->startingPoint = &start->transform();
    menu->inGameButton = overlay;
    return menu;
  }
  MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, BeforePlayTheCameraLooksAtTheStartingPointAndAKeyStartsPlay) {
  MakeDiveRig();
  MakeMainMenu();
  // Three frames pass with no key held, so a menu that started play by itself would fail the
  // checks below.
  Frames(3);
  EXPECT_EQ(menu->hookLauncher.Get(), launcher);
  EXPECT_EQ(vcam->follow.Get(), menu->startingPoint.Get());
  EXPECT_EQ(brain->defaultBlend, (engine::CameraBlendDefinition{engine::CameraBlendStyle::Linear, 1}));
  EXPECT_EQ(launcher->launcherState(), State::Inactive);
  EXPECT_TRUE(menu->gameObject().activeSelf());

  // Entering the zone before the key is what makes the overlay show at once. Without it play
  // starts just the same, but the overlay stays hidden until the zone is entered.
  overlay->OnFishingZoneEntered();  // the deckhand stands at the fishing spot
  engine::Input::FeedKey("W", true);
  Frames(1);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_TRUE(stats->inGame);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(overlay->shopButton->interactable);
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_EQ(vcam->follow.Get(), &player->transform());
}

TEST_F(MainMenuTest, WhenPlayIsAlreadyUnderWayItStartsAtOnceAndLeavesTheCameraAlone) {
  MakeDiveRig();
  // Set before the menu exists, so that its first frame already finds play under way. No key is
  // fed in this test.
  stats->inGame = true;
  MakeMainMenu();
  Frames(1);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_EQ(vcam->follow.Get(), &player->transform());
}

TEST_F(MainMenuTest, PlayStartedAwayFromTheFishingSpotLeavesItsOverlayWaitingThere) {
  MakeDiveRig();
  MakeMainMenu();
  Frames(1);
  engine::Input::FeedKey("W", true);
  Frames(1);
  // The key is up before the zone is entered, so the overlay's appearance can come only from the
  // zone call.
  engine::Input::FeedKey("W", false);
  EXPECT_EQ(launcher->launcherState(), State::Idle);
  EXPECT_FALSE(overlay->gameObject().activeSelf()) << "nothing to show away from the spot";
  overlay->OnFishingZoneEntered();
  EXPECT_TRUE(overlay->gameObject().activeSelf()) << "there when the deckhand gets there";
  EXPECT_TRUE(overlay->shopButton->interactable);
  overlay->OnFishingZoneLeft();
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

}  // namespace
}  // namespace deckhand::testing
