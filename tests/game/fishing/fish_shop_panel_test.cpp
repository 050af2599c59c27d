// The upgrade shop panel with its real template, records and rows on the real loop: a buy the
// player can pay, one they cannot, a line at its maximum or past it, an inert row, the names in
// both languages, the equipment at start, and the shop that outlives its panel.
#include <gtest/gtest.h>

#include <string>

#include "fishing/player_stats.h"
#include "fishing/records.h"
#include "fishing/shop_manager.h"
#include "fishing_fixture.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/shop_item.h"

namespace {

using deckhand::BrawnManager;
using deckhand::FishShopPanel;
using deckhand::HookItem;
using deckhand::Knife;
using deckhand::PlayerStats;
using deckhand::Records;
using deckhand::RodItem;
using deckhand::ShopItem;
using deckhand::ShopManager;
using deckhand::UIManager;

// Drives the upgrade shop from a seeded profile to what the player sees and holds. Open writes
// coins and levels into BrawnManager, lets PlayerStats start on them, shows the panel and keeps
// pointers to its three rows. The tests then buy through a row's button or the panel's Buy and
// compare the profile, the equipped records, the row widgets and, where it is shown, the HUD. The
// stats, panel and row pointers are null until Open has run, so a test must call it before using
// them.
class FishShopPanelTest : public deckhand::testing::FishingFixture {
 protected:
  // Seeds the stored profile, then starts the run the way the hub does and opens the shop.
  void Open(int coins, int hook = 0, int rod = 0, int knife = 0) {
    // The profile is written before PlayerStats exists, because its start, run by the frame below,
    // equips the entries at the stored levels.
    BrawnManager& p = BrawnManager::Instance();
    p.SetCoins(coins);
    p.SetHookLevel(hook);
    p.SetRodLevel(rod);
    p.SetKnifeLevel(knife);
    stats = engine::World::Instance().CreateGameObject("PlayerStats")->AddComponent<PlayerStats>();
    Frames();
    panel = UIManager::Instance().ShowPanel<FishShopPanel>();
    ASSERT_NE(panel, nullptr);
    Seconds(0.5f);
    ASSERT_EQ(panel->shopItems.size(), 3u);
    hookRow = panel->shopItems[0].Get();
    rodRow = panel->shopItems[1].Get();
    knifeRow = panel->shopItems[2].Get();
    ASSERT_TRUE(hookRow && rodRow && knifeRow);
    // Row ids run against the list order: position 0 is the hook row with id 2, position 2 the
    // knife row with id 0. Buy takes the id, not the position, so Buy(2) in the tests below is a
    // hook purchase.
    ASSERT_EQ(hookRow->id, 2);
    ASSERT_EQ(rodRow->id, 1);
    ASSERT_EQ(knifeRow->id, 0);
  }
  // Calls the button's listeners directly, without a pointer event, then runs a frame before the
  // caller checks the result.
  static void Tap(ShopItem* row) {
    ASSERT_TRUE(row->buyBtn);
    row->buyBtn->onClick.Invoke();
    Frames();
  }
  static std::string Price(ShopItem* row) { return row->priceText->text; }
  static std::string Name(ShopItem* row) { return row->nameText->text; }
  // A false result needs just one of the three parts to differ, so it does not prove that a row is
  // drawn as full; the first test checks the parts of a full row one by one.
  static bool Buyable(ShopItem* row) {
    return row->priceObj->activeSelf() && row->buyBtn->gameObject().activeSelf() && !row->maxObj->activeSelf();
  }
  static bool CoinsOffered() { return UIManager::Instance().FindPanel("GetCoinsPanel") != nullptr; }
  static BrawnManager& profile() { return BrawnManager::Instance(); }

  PlayerStats* stats = nullptr;
  FishShopPanel* panel = nullptr;
  ShopItem *hookRow = nullptr, *rodRow = nullptr, *knifeRow = nullptr;
};

TEST_F(FishShopPanelTest, EachRowShowsTheNextStepOfItsLine) {
  // The profile holds no coins, yet the hook row is buyable: whether the player can pay is settled
  // at the tap, not in how the row is drawn. The sliders fit (level + 1) / 5, so hook level 0
  // gives 0.2, rod level 1 gives 0.4 and knife level 4 gives 1.0.
  Open(0, 0, 1, 4);
  EXPECT_EQ(Name(hookRow), "Iron Hook");
  EXPECT_EQ(Price(hookRow), "200");
  EXPECT_FLOAT_EQ(hookRow->levelSlider->value(), 0.2f);
  EXPECT_TRUE(Buyable(hookRow));
  EXPECT_EQ(Name(rodRow), "Carbon Rod");
  EXPECT_EQ(Price(rodRow), "550");
  EXPECT_FLOAT_EQ(rodRow->levelSlider->value(), 0.4f);
  EXPECT_EQ(Name(knifeRow), "Master Blade") << "at the maximum the row shows the line's last item";
  EXPECT_FLOAT_EQ(knifeRow->levelSlider->value(), 1.0f);
  EXPECT_FALSE(knifeRow->priceObj->activeSelf());
  EXPECT_FALSE(knifeRow->buyBtn->gameObject().activeSelf());
  EXPECT_TRUE(knifeRow->maxObj->activeSelf());
  EXPECT_EQ(knifeRow->itemImage->sprite.name(), "Sprites/world/Knife5");
}

TEST_F(FishShopPanelTest, AnAffordableBuyPaysEquipsAtOnceAndRefreshesRowAndHud) {
  Open(5000);
  auto* hud = UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  Seconds(0.5f);
  ASSERT_TRUE(hud && hud->moneyCount);
  // Records are compared by pointer, so this check needs Records::Load to hand out the same object
  // for the same path.
  EXPECT_EQ(stats->currentHook, Records::Load<HookItem>("Records/Hooks/Hook1"));

  // The hook costs 200, so 5000 becomes 4800; the knife further down costs 150 and leaves 4650.
  Tap(hookRow);
  EXPECT_EQ(profile().Coins(), 4800);
  EXPECT_EQ(engine::Prefs::Instance().GetInt("FishCoins"), 4800);
  EXPECT_EQ(engine::Prefs::Instance().GetInt("FishHookUpgradeIndex"), 1);
  EXPECT_EQ(stats->currentHook, Records::Load<HookItem>("Records/Hooks/Hook2"));
  EXPECT_EQ(Price(hookRow), "450");
  EXPECT_EQ(Name(hookRow), "Steel Hook");
  EXPECT_FLOAT_EQ(hookRow->levelSlider->value(), 0.4f);
  EXPECT_EQ(hud->moneyCount->text, "4800");
  EXPECT_FALSE(CoinsOffered());

  Tap(knifeRow);
  EXPECT_EQ(profile().Coins(), 4650);
  EXPECT_EQ(profile().KnifeLevel(), 1);
  EXPECT_EQ(stats->currentKnife, Records::Load<Knife>("Records/Knives/Knife2"));
  EXPECT_EQ(profile().RodLevel(), 0) << "each row buys on its own line";
}

TEST_F(FishShopPanelTest, AnUnaffordableBuyOffersFreeCoinsAndChangesNothing) {
  Open(299);
  auto* hud = UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  Seconds(0.5f);
  // Both 299 and 250 are below the rod's price, so the tap is refused either way. The change is
  // there to tell a refreshed HUD, 250, from a stale one, 299.
  profile().SetCoins(250);  // the HUD still shows 299 until something refreshes it

  Tap(rodRow);  // the next rod costs 300
  EXPECT_TRUE(CoinsOffered());
  EXPECT_NE(dynamic_cast<deckhand::GetCoinsPanel*>(UIManager::Instance().FindPanel("GetCoinsPanel")), nullptr);
  EXPECT_EQ(profile().Coins(), 250);
  EXPECT_EQ(profile().RodLevel(), 0);
  EXPECT_EQ(stats->currentRod, Records::Load<RodItem>("Records/Rods/Rod1"));
  EXPECT_EQ(Price(rodRow), "300");
  EXPECT_EQ(hud->moneyCount->text, "250") << "the HUD is refreshed either way";
}

TEST_F(FishShopPanelTest, ALineAtItsMaximumOffersFreeCoinsInsteadOfBuying) {
  Open(100000, 4);
  EXPECT_FALSE(Buyable(hookRow));
  // Buy is called on the panel because a full row hides its button. With 100000 coins in the
  // profile, the price cannot be the reason for the refusal.
  panel->Buy(2);
  Frames();
  EXPECT_TRUE(CoinsOffered());
  EXPECT_EQ(profile().Coins(), 100000);
  EXPECT_EQ(profile().HookLevel(), 4);
}

// The game data lost entries after the player bought them: the last entry stands in, with a
// warning, and the line reads as full.
TEST_F(FishShopPanelTest, AStoredLevelPastTheEndShowsAndEquipsTheLastEntry) {
  Open(100000, 9);
  EXPECT_TRUE(log.Contains("FishHookUpgradeIndex 9 is outside the hook upgrade line"));
  EXPECT_EQ(stats->currentHook, Records::Load<HookItem>("Records/Hooks/Hook5"));
  EXPECT_EQ(Name(hookRow), "Golden Hook");
  EXPECT_FLOAT_EQ(hookRow->levelSlider->value(), 1.0f);
  // Progress stops at 1.0, where (9 + 1) / 5 would give 2.0.
  EXPECT_FLOAT_EQ(panel->Shop()->GetHookUpgradeProgress(), 1.0f);
  EXPECT_FALSE(Buyable(hookRow));
  panel->Buy(2);
  // The stored 9 is kept, not cut back to 4, the level of the last entry.
  EXPECT_EQ(profile().HookLevel(), 9);
  EXPECT_EQ(profile().Coins(), 100000);
}

TEST_F(FishShopPanelTest, ARowOfAnotherIdIsInertAndItsBuyBuysNothing) {
  Open(5000);
  // The id changes after Open, which asserts the usual ids. The marker text shows that InitItem
  // leaves the price alone for an unknown id, and 5000 coins would have paid for the knife, so it
  // is the id that stops the purchase.
  knifeRow->id = 3;
  knifeRow->priceText->text = "untouched";
  knifeRow->InitItem();
  EXPECT_EQ(Price(knifeRow), "untouched");
  Tap(knifeRow);
  EXPECT_EQ(profile().Coins(), 5000);
  EXPECT_EQ(profile().KnifeLevel(), 0);
  EXPECT_FALSE(CoinsOffered());
}

TEST_F(FishShopPanelTest, NamesFollowTheLanguage) {
  deckhand::LanguageManager::mLanguage = deckhand::Language::Chinese;
  Open(0, 1);
  EXPECT_EQ(Name(hookRow), "钢鱼钩");
  EXPECT_EQ(Name(rodRow), "玻璃钢鱼竿");
  deckhand::LanguageManager::mLanguage = deckhand::Language::English;
  // The rows were filled in Chinese; RefItem fills them again, and the name is checked only after
  // that.
  panel->RefItem();
  EXPECT_EQ(Name(hookRow), "Steel Hook");
}

TEST_F(FishShopPanelTest, PlayerStatsStartsWithTheEntriesAtTheStoredLevels) {
  // Level n goes with record n + 1, so 2, 0 and 1 mean Hook3, Rod1 and Knife2. Three different
  // levels would expose a line that reads another line's level.
  Open(0, 2, 0, 1);
  EXPECT_EQ(stats->currentHook, Records::Load<HookItem>("Records/Hooks/Hook3"));
  EXPECT_EQ(stats->currentRod, Records::Load<RodItem>("Records/Rods/Rod1"));
  EXPECT_EQ(stats->currentKnife, Records::Load<Knife>("Records/Knives/Knife2"));
}

// Panels are destroyed when hidden; the shop of the run is not, and every later panel uses it.
TEST_F(FishShopPanelTest, TheShopOutlivesItsPanelAndLaterPanelsUseIt) {
  Open(5000);
  engine::Handle<ShopManager> shop = panel->Shop();
  ASSERT_TRUE(shop);
  // A handle tests false once its object is destroyed, so it can be checked after the hide, when a
  // raw pointer would dangle.
  engine::Handle<FishShopPanel> old = panel;
  UIManager::Instance().HidePanel<FishShopPanel>();
  Seconds(1.0f);
  EXPECT_FALSE(old);
  EXPECT_TRUE(shop);
  EXPECT_EQ(ShopManager::Instance(), shop.Get());

  auto* again = UIManager::Instance().ShowPanel<FishShopPanel>();
  Seconds(0.5f);
  EXPECT_EQ(again->shopManager.Get(), shop.Get());
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<ShopManager>(true).size(), 1u);
  // Id 1 is the rod. Buying it through the second panel moves the level from 0 to 1 and the row's
  // price from 300 to 550.
  again->Buy(1);
  EXPECT_EQ(profile().RodLevel(), 1);
  EXPECT_EQ(again->shopItems[1]->priceText->text, "550");
}

}  // namespace
