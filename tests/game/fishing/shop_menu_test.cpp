// The in-scene upgrade menu on the real loop: what each row shows for its line (the equipped
// entry, or the last one at the maximum), when its button can be used, and the upgrade buttons
// that buy the next step so that the next dive uses it.
#include <gtest/gtest.h>

#include <string>

#include "fishing/hook_movement.h"
#include "fishing/upgrade_button.h"
#include "tests/game/fishing/shop_menu_fixture.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

class ShopMenuTest : public ShopMenuFixture {
 protected:
  // The overlay has to exist before MakeMenu takes it, and it gets the finished menu back through
  // shopMenu.
  void SetUp() override {
    ShopMenuFixture::SetUp();
    MakeShop();
    MakeDiveRig();
    MakeMenu(overlay);
    overlay->shopMenu = menu;
  }
  // Coins and levels are set before this call, as the rows are refreshed when the menu opens. The
  // frame also lets components added by a test start before it uses them.
  void Open() {
    menu->EnableMenu();
    Frames(1);
  }
};

TEST_F(ShopMenuTest, ARowShowsTheEquippedEntryWithItsOwnPriceWhileTheLineGoesOn) {
  BrawnManager::Instance().SetCoins(300);
  BrawnManager::Instance().SetRodLevel(1);
  Open();
  EXPECT_EQ(rod.title->text, "Glass");
  EXPECT_EQ(rod.cost->text, "$250") << "the price of the equipped entry, not of the next";
  // Level 1 is the second of three rods: (1 + 1) / 3.
  EXPECT_FLOAT_EQ(rod.progress->value(), 2.0f / 3.0f);
  EXPECT_TRUE(rod.button->interactable);
  EXPECT_EQ(knife.title->text, "Kitchen");
  EXPECT_EQ(knife.cost->text, "$0");
  EXPECT_TRUE(knife.button->interactable);
  EXPECT_EQ(menu->BalanceText->text, "$300");
  EXPECT_TRUE(log.Contains("刀 Kitchen 级"));
}

TEST_F(ShopMenuTest, ALineAtItsMaximumShowsItsLastEntryWithoutAPriceAndADisabledButton) {
  // Far more coins than needed, so that the disabled button comes from the maximum and not from
  // the price.
  BrawnManager::Instance().SetCoins(5000);
  BrawnManager::Instance().SetKnifeLevel(2);
  Open();
  EXPECT_EQ(knife.title->text, "Fillet");
  EXPECT_EQ(knife.cost->text, "");
  EXPECT_FLOAT_EQ(knife.progress->value(), 1);
  EXPECT_FALSE(knife.button->interactable);
  EXPECT_TRUE(log.Contains("满级刀"));
  EXPECT_EQ(hook.title->text, "Rusty") << "a line of one entry starts at its maximum";
  EXPECT_EQ(hook.cost->text, "");
  EXPECT_FALSE(hook.button->interactable);
}

TEST_F(ShopMenuTest, AnEquippedEntryDearerThanTheBalanceDisablesItsButtonThoughTheLineGoesOn) {
  // One coin below the 250 of the equipped rod. The button compares the balance with the price
  // shown in the row, and an equal balance is enough, as the 250 further down shows.
  BrawnManager::Instance().SetCoins(249);
  BrawnManager::Instance().SetRodLevel(1);
  Open();
  EXPECT_FALSE(rod.button->interactable);
  EXPECT_EQ(rod.cost->text, "$250");
  BrawnManager::Instance().SetCoins(250);
  menu->DisableUI();
  Open();
  EXPECT_TRUE(rod.button->interactable) << "opening the menu again refreshes it";
}

TEST_F(ShopMenuTest, NamesFollowTheLanguage) {
  // A static that outlives the test, so it is put back at the end. EXPECT does not leave the
  // function when it fails, so that line still runs.
  LanguageManager::mLanguage = Language::Chinese;
  Open();
  EXPECT_EQ(rod.title->text, "Bamboo（中）");
  LanguageManager::mLanguage = Language::English;
}

// The upgrade button buys the next step of its line; the next dive flies with the new rod.
TEST_F(ShopMenuTest, AnUpgradeBoughtFromTheMenuIsUsedByTheNextDive) {
  auto* buy = rod.button->gameObject().AddComponent<UpgradeButton>();
  // The id picks the line: 1 is the rod, as the level and the equipped item below confirm.
  buy->id = 1;
  buy->shopMenu = menu;
  BrawnManager::Instance().SetCoins(300);
  Open();
  // Goes through the button's own event, so it also checks that UpgradeButton attached itself to
  // the button on the same object. The rod costs 250: 300 - 250 = 50.
  rod.button->onClick.Invoke();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 50);
  EXPECT_EQ(BrawnManager::Instance().RodLevel(), 1);
  EXPECT_EQ(stats->currentRod->DisplayName, "Glass");
  EXPECT_EQ(rod.title->text, "Glass") << "the menu shows what is equipped now";
  EXPECT_EQ(menu->BalanceText->text, "$50");

  // Firing from Idle starts a new dive, which has to take its speeds and its duration from the rod
  // equipped a moment ago.
  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  ASSERT_TRUE(launcher->currentHookMovement);
  EXPECT_EQ(launcher->currentHookMovement->moveSpeed, 6);
  EXPECT_EQ(launcher->currentHookMovement->retractionSpeed, 7);
  // The two waits lie on either side of the 4 s limit: still firing at 3.9 s, retracting at 4.1 s.
  Seconds(3.9f);
  EXPECT_EQ(launcher->launcherState(), State::Firing) << "the new rod dives for 4 s";
  Seconds(0.2f);
  EXPECT_EQ(launcher->launcherState(), State::Retracting);
}

TEST_F(ShopMenuTest, AnUpgradeThePlayerCannotPayForBuysNothingAndOffersFreeCoins) {
  auto* buy = rod.button->gameObject().AddComponent<UpgradeButton>();
  buy->id = 1;
  buy->shopMenu = menu;
  // The next rod costs 250, so 100 coins are too few. The refusal must leave coins, level and
  // equipped rod alone and open the panel for free coins.
  BrawnManager::Instance().SetCoins(100);
  Open();
  buy->Buy();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 100);
  EXPECT_EQ(BrawnManager::Instance().RodLevel(), 0);
  EXPECT_EQ(stats->currentRod->DisplayName, "Bamboo");
  EXPECT_NE(UIManager::Instance().FindPanel("GetCoinsPanel"), nullptr);
}

}  // namespace
}  // namespace deckhand::testing
