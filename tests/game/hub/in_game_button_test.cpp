// The fishing overlay on the real loop: hidden until play starts, the station and dive layouts
// the launcher switches between, the shop button's way into the upgrade menu and back, and the
// balance and catch counters it keeps current.
#include <gtest/gtest.h>

#include "hub/overlay_exit_button.h"
#include "tests/game/hub/shop_menu_fixture.h"

namespace deckhand::testing {
namespace {

// Builds the shop, the dive rig and the upgrade menu around one overlay. Tests drive it through
// button callbacks and launcher states and then look at what is shown and what can be pressed.
class InGameButtonTest : public ShopMenuFixture {
 protected:
  void SetUp() override {
    ShopMenuFixture::SetUp();
    MakeShop();
    MakeDiveRig();
    // Linked in both directions: the menu is made with the overlay it returns to, and the overlay
    // is given the menu it opens. The overlay therefore has to exist before this line.
    overlay->shopMenu = MakeMenu(overlay);
  }
  bool OverlayShown() const { return overlay->gameObject().activeSelf(); }
  bool MenuShown() const { return menu->gameObject().activeSelf(); }
  engine::Button& ShopButton() const { return *overlay->shopButton; }
  engine::Button& ExitButton() const { return *overlay->exitButton; }
};

TEST_F(InGameButtonTest, StartsHiddenAndEnableMenuShowsItWithBothButtonsUsable) {
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(ShopButton().interactable);
  EXPECT_FALSE(ExitButton().interactable);
  EXPECT_FALSE(overlay->instructions->activeSelf());
  overlay->EnableMenu();
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(ShopButton().interactable);
  EXPECT_TRUE(ExitButton().interactable);
  // Hiding the overlay also takes the shop button out of use; it is not left usable on a hidden
  // object.
  overlay->DisableUI();
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(ShopButton().interactable);
}

TEST_F(InGameButtonTest, TheShopButtonOpensTheMenuInPlaceOfTheOverlayAndTheMenusExitBringsItBack) {
  overlay->EnableMenu();
  Frames(1);
  // Runs the button's handlers directly, with no pointer event, so this covers the wiring and not
  // the hit test.
  ShopButton().onClick.Invoke();
  EXPECT_TRUE(MenuShown());
  EXPECT_TRUE(menu->exitButton->interactable);
  EXPECT_FALSE(OverlayShown());
  // The overlay's exit button is switched off along with the overlay while the menu's own one is
  // switched on, so one exit is usable at a time.
  EXPECT_FALSE(ExitButton().interactable);
  Frames(1);
  menu->exitButton->onClick.Invoke();
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(menu->exitButton->interactable);
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(ShopButton().interactable);
  EXPECT_TRUE(ExitButton().interactable);
}

// Starts from the open menu, where the overlay is hidden, so the dive has to close the one and
// bring back the other.
TEST_F(InGameButtonTest, ADiveShowsTheInstructionsAndClosesTheShopUntilItEnds) {
  overlay->EnableMenu();
  ShopButton().onClick.Invoke();
  ASSERT_TRUE(MenuShown());
  launcher->setLauncherState(HookLauncher::HookLauncherState::Idle);
  launcher->setLauncherState(HookLauncher::HookLauncherState::Firing);
  Frames(1);
  EXPECT_TRUE(OverlayShown());
  EXPECT_FALSE(MenuShown()) << "a dive closes the upgrade menu";
  EXPECT_FALSE(ShopButton().interactable);
  EXPECT_TRUE(ExitButton().interactable);
  EXPECT_TRUE(overlay->instructions->activeSelf());
  // Switched off by hand so that the check after Retracting proves that the end of the dive turns
  // the component back on as well as making it interactable.
  ShopButton().SetEnabled(false);
  launcher->setLauncherState(HookLauncher::HookLauncherState::Retracting);
  EXPECT_TRUE(ShopButton().enabled());
  EXPECT_TRUE(ShopButton().interactable);
  EXPECT_FALSE(overlay->instructions->activeSelf());
}

// One button with two meanings, chosen by the launcher's state: while the hook is firing it starts
// the way back, while it is retracting it changes nothing, and when idle it closes the overlay.
TEST_F(InGameButtonTest, TheExitButtonReelsInDuringADiveAndClosesTheOverlayAtTheStation) {
  // Added here and wired by hand, since the handler needs both the launcher whose state it reads
  // and the overlay it closes.
  auto* exit = ExitButton().gameObject().AddComponent<OverlayExitButton>();
  exit->hookLauncher = launcher;
  exit->overlay = overlay;
  EquipRod(4, 5, 100);
  launcher->setLauncherState(HookLauncher::HookLauncherState::Idle);
  launcher->setLauncherState(HookLauncher::HookLauncherState::Firing);
  Seconds(0.5f);
  ExitButton().onClick.Invoke();
  EXPECT_EQ(launcher->launcherState(), HookLauncher::HookLauncherState::Retracting);
  ExitButton().onClick.Invoke();
  EXPECT_EQ(launcher->launcherState(), HookLauncher::HookLauncherState::Retracting) << "already coming back";
  EXPECT_TRUE(OverlayShown());
  // Waits for the hook to come home, but for 600 frames at most, so a hook that gets stuck fails
  // the ASSERT below and does not hang the test.
  for (int i = 0; i < 600 && launcher->launcherState() != HookLauncher::HookLauncherState::Idle; ++i) Frames(1);
  ASSERT_EQ(launcher->launcherState(), HookLauncher::HookLauncherState::Idle);
  ExitButton().onClick.Invoke();
  EXPECT_FALSE(OverlayShown());
}

TEST_F(InGameButtonTest, ShowsTheBalanceAndTheCountsInRedWhenAQueueIsFull) {
  overlay->EnableMenu();
  BrawnManager::Instance().SetCoins(1500);
  FillCatch(2);
  // The texts are brought up to date by the overlay's own frame update, so one frame has to pass
  // after the change.
  Frames(1);
  EXPECT_EQ(overlay->moneyText->text, "1500");
  EXPECT_EQ(overlay->fishText->text, "2");
  EXPECT_EQ(overlay->fishText->color, engine::Color::Black());
  EXPECT_EQ(overlay->scaledText->text, "0");
  // Adds to the 2 fish already caught and makes 5, at which the queue is full: the count was black
  // at 2 and is red at 5. The loop below fills the scaled queue with 5 in the same way.
  FillCatch(3);
  for (int i = 0; i < 5; ++i) {
    auto fish = std::make_shared<FishItem>();
    fish->scaled = true;
    inventory->AddScaledFish(fish);
  }
  Frames(1);
  EXPECT_EQ(overlay->fishText->text, "5");
  EXPECT_EQ(overlay->fishText->color, (engine::Color{0.86f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(overlay->scaledText->color, (engine::Color{0.86f, 0.1f, 0.1f, 1}));
  overlay->DisableUI();
  // The balance changes while the overlay is hidden, so the text must keep the 1500 from its last
  // refresh.
  BrawnManager::Instance().SetCoins(7);
  Frames(1);
  EXPECT_EQ(overlay->moneyText->text, "1500") << "a hidden overlay is not refreshed";
}

}  // namespace
}  // namespace deckhand::testing
