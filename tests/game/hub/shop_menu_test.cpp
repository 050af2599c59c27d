// The in-scene upgrade menu on the real loop: what each row shows for its line (what its button
// buys, or the last entry at the maximum), when its button can be used, and the upgrade buttons
// that buy the next step so that the next dive uses it.
#include <gtest/gtest.h>

#include <string>

#include "fishing/hook_movement.h"
#include "tests/game/hub/shop_menu_fixture.h"
#include "core/bk_music.h"
#include "engine/audio/audio_output.h"
#include "engine/tween/tween_system.h"
#include "ui/purchase_pop.h"
#include "ui/upgrade_button.h"

namespace deckhand::testing {
namespace {

using State = HookLauncher::HookLauncherState;

class ShopMenuTest : public ShopMenuFixture {
 protected:
  // The menu comes after the rig because it takes the overlay. The last line links the other way,
  // so overlay and menu each know the other.
  void SetUp() override {
    ShopMenuFixture::SetUp();
    MakeShop();
    MakeDiveRig();
    MakeMenu(overlay);
    overlay->shopMenu = menu;
  }
  // To refresh an open menu, call DisableUI first and then Open again, as the tests below do after
  // changing coins or levels directly.
  void Open() {
    menu->EnableMenu();
    Frames(1);
  }
};

TEST_F(ShopMenuTest, ARowShowsWhatItsButtonBuysAndThatPrice) {
  BrawnManager::Instance().SetCoins(300);
  BrawnManager::Instance().SetRodLevel(1);
  Open();
  EXPECT_EQ(rod.title->text, "Carbon") << "Glass is equipped; the button buys Carbon";
  EXPECT_EQ(rod.cost->text, "900");
  // The bar counts owned entries: level 1 means two of three, so 2/3. At level 2 it is 3/3, the
  // full bar of the next test.
  EXPECT_FLOAT_EQ(rod.progress->value(), 2.0f / 3.0f);
  EXPECT_FALSE(rod.button->interactable) << "300 coins do not pay 900";
  EXPECT_EQ(knife.title->text, "Scaler");
  EXPECT_EQ(knife.cost->text, "100");
  EXPECT_TRUE(knife.button->interactable);
  EXPECT_EQ(menu->BalanceText->text, "300") << "the coin icon beside it is the currency mark";
  // The log names the entry on offer, not the one equipped: the knife is still at level 0,
  // Kitchen.
  EXPECT_TRUE(log.Contains("刀 Scaler 级"));
}

TEST_F(ShopMenuTest, ALineAtItsMaximumShowsItsLastEntryWithoutAPriceAndADisabledButton) {
  BrawnManager::Instance().SetCoins(5000);
  BrawnManager::Instance().SetKnifeLevel(2);
  Open();
  EXPECT_EQ(knife.title->text, "Fillet");
  EXPECT_EQ(knife.cost->text, "Max level");
  EXPECT_FLOAT_EQ(knife.progress->value(), 1);
  EXPECT_FALSE(knife.button->interactable);
  EXPECT_TRUE(log.Contains("满级刀"));
  EXPECT_EQ(hook.title->text, "Rusty") << "a line of one entry starts at its maximum";
  EXPECT_EQ(hook.cost->text, "Max level");
  EXPECT_FALSE(hook.button->interactable);
}

TEST_F(ShopMenuTest, ANextEntryDearerThanTheBalanceDisablesItsButtonThoughTheLineGoesOn) {
  // One coin short of Carbon's 900. The second half sets exactly 900, so the pair pins the
  // comparison: a balance equal to the price is enough.
  BrawnManager::Instance().SetCoins(899);
  BrawnManager::Instance().SetRodLevel(1);
  Open();
  EXPECT_FALSE(rod.button->interactable);
  EXPECT_EQ(rod.cost->text, "900");
  BrawnManager::Instance().SetCoins(900);
  menu->DisableUI();
  Open();
  EXPECT_TRUE(rod.button->interactable) << "opening the menu again refreshes it";
}

TEST_F(ShopMenuTest, NamesFollowTheLanguage) {
  LanguageManager::mLanguage = Language::Chinese;
  Open();
  EXPECT_EQ(rod.title->text, "Glass（中）");
  // The last knife entry, so the cost text becomes the maximum notice, which has to follow the
  // language too.
  BrawnManager::Instance().SetKnifeLevel(2);
  menu->DisableUI();
  Open();
  EXPECT_EQ(knife.cost->text, "已满级");
  // mLanguage is static and would keep its value after this test, so it is put back.
  LanguageManager::mLanguage = Language::English;
}

// The upgrade button buys the next step of its line; the next dive flies with the new rod.
TEST_F(ShopMenuTest, AnUpgradeBoughtFromTheMenuIsUsedByTheNextDive) {
  auto* buy = rod.button->gameObject().AddComponent<UpgradeButton>();
  // Id 1 is the rod line: buying through it raises the rod level and leaves the other lines alone.
  buy->id = 1;
  buy->shopMenu = menu;
  BrawnManager::Instance().SetCoins(300);
  Open();
  EXPECT_EQ(rod.title->text, "Glass");
  EXPECT_EQ(rod.cost->text, "250") << "the price shown is the price charged";
  // No frame runs between the click and the checks, so the purchase itself must refresh the menu.
  // 300 less 250 leaves 50, which does not pay for Carbon at 900, so the button goes off.
  rod.button->onClick.Invoke();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 50);
  EXPECT_EQ(BrawnManager::Instance().RodLevel(), 1);
  EXPECT_EQ(stats->currentRod->DisplayName, "Glass");
  EXPECT_EQ(rod.title->text, "Carbon") << "the menu shows what the button buys now";
  EXPECT_EQ(rod.cost->text, "900");
  EXPECT_FALSE(rod.button->interactable);
  EXPECT_EQ(menu->BalanceText->text, "50");

  launcher->setLauncherState(State::Idle);
  launcher->setLauncherState(State::Firing);
  ASSERT_TRUE(launcher->currentHookMovement);
  EXPECT_EQ(launcher->currentHookMovement->moveSpeed, 6);
  EXPECT_EQ(launcher->currentHookMovement->retractionSpeed, 7);
  // 3.9 s and then 4.1 s lie on either side of Glass's 4 s. With Bamboo's 3 s the hook would
  // already be coming back at the first check.
  Seconds(3.9f);
  EXPECT_EQ(launcher->launcherState(), State::Firing) << "the new rod dives for 4 s";
  Seconds(0.2f);
  EXPECT_EQ(launcher->launcherState(), State::Retracting);
}

TEST_F(ShopMenuTest, AnUpgradeThePlayerCannotPayForBuysNothingAndOffersFreeCoins) {
  auto* buy = rod.button->gameObject().AddComponent<UpgradeButton>();
  buy->id = 1;
  buy->shopMenu = menu;
  BrawnManager::Instance().SetCoins(100);
  Open();
  // Buy is called directly instead of through the button, so the refusal tested here is its own:
  // 100 coins do not cover Glass at 250.
  buy->Buy();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 100);
  EXPECT_EQ(BrawnManager::Instance().RodLevel(), 0);
  EXPECT_EQ(stats->currentRod->DisplayName, "Bamboo");
  EXPECT_NE(UIManager::Instance().FindPanel("GetCoinsPanel"), nullptr);
}

// A purchase pops its card and plays the purchase sound; a refused one does neither, and the
// card always settles back to its own size.
TEST_F(ShopMenuTest, APurchasePopsTheCardWithASoundAndARefusedOneDoesNot) {
  auto* buy = rod.button->gameObject().AddComponent<UpgradeButton>();
  buy->id = 1;
  buy->shopMenu = menu;
  engine::InstallTweens();
  Object("BKMusic")->AddComponent<BKMusic>();
  engine::GameObject& card = rod.button->gameObject();
  // A size other than 1, set before the pop component is added, so that a card settling at 1
  // instead of at its own size would fail. The z scale stays 1 and is checked separately at the
  // end.
  card.transform().SetLocalScale({0.8f, 0.8f, 1});
  card.AddComponent<PurchasePop>();
  // Counts by clip name over the whole play list, so other sounds do not disturb it. Each
  // comparison adds 0 or 1.
  auto buys = [] {
    int n = 0;
    for (const engine::AudioPlay& p : engine::AudioOutput::Plays()) n += p.clip == "Sounds/Buy";
    return n;
  };
  BrawnManager::Instance().SetCoins(100);
  Open();
  buy->Buy();
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(card.transform().localScale().x, 0.8f) << "nothing bought";
  EXPECT_EQ(buys(), 0);

  BrawnManager::Instance().SetCoins(300);
  buy->Buy();
  EXPECT_EQ(BrawnManager::Instance().RodLevel(), 1);
  // Caught in the middle of the pop, when the card must be visibly larger than 0.8; half a second
  // later it must be back.
  Seconds(0.1f);
  EXPECT_GT(card.transform().localScale().x, 0.82f);
  EXPECT_EQ(buys(), 1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(card.transform().localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(card.transform().localScale().z, 1.0f);
}

}  // namespace
}  // namespace deckhand::testing
