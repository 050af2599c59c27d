// The skin shop and the gun shop with their own templates on the real loop: the first opening,
// buying at, above and below the price, wearing and mounting, the price texts, the bar fills on
// simulated time, ids outside the lists, and a list out of id order refused at load.
#include <string>

#include "engine/core/data_error.h"
#include "engine/core/object_builder.h"
#include "engine/prefs/prefs.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/guns_item.h"
#include "ui/panels/gun_shop_panel.h"
#include "ui/panels/skin_shop_panel.h"
#include "ui/skin_item.h"

namespace deckhand {
namespace {

// The tests share this store with the shops: a value set before a panel opens stands in for an
// earlier purchase, and a value read after a tap shows what the shop saved.
engine::KeyValueStore& store() { return engine::Prefs::Instance(); }

// Each helper shows a panel on the real loop and runs 0.8 simulated seconds, so the buttons are at
// rest before a test taps them. The panel pointers belong to the UI, not to the test.
class CosmeticShopsTest : public testing::ShellFixture {
 protected:
  SkinShopPanel* OpenSkins() {
    auto* shop = ui().ShowPanel<SkinShopPanel>();
    Seconds(0.8f);  // the buttons bounce in
    return shop;
  }
  GunShopPanel* OpenGuns() {
    auto* shop = ui().ShowPanel<GunShopPanel>();
    Seconds(0.8f);
    return shop;
  }
  // The id doubles as the list position, which holds because a list out of id order is refused at
  // load. A bad id makes at() throw instead of reading past the end.
  static SkinItem& Skin(SkinShopPanel& shop, int id) { return *shop.skinItems.at(id).Get(); }
  static bool Shown(const engine::Button* b) { return b && b->gameObject().activeSelf(); }
  // What a skin's card shows: 0 for sale, 1 owned, 2 worn; -1 for anything else.
  static int Looks(const SkinItem& s) {
    // The price tag and the buy button must both be active to count as for sale. With only one of
    // them on and nothing else shown, the card ends up at -1, so a half-updated card fails the
    // test.
    bool sale = s.priceObj->activeSelf() && Shown(s.buyBtn.Get());
    bool owned = Shown(s.UseBtn.Get()), worn = Shown(s.UsedBtn.Get());
    if (sale && !owned && !worn) return 0;
    if (!sale && owned && !worn) return 1;
    if (!sale && !owned && worn) return 2;
    return -1;
  }
};

// Nothing is stored beforehand, so the opening itself has to write skin 0 as worn. The stored
// values match the numbers Looks returns: 0 for sale, 1 owned, 2 worn.
TEST_F(CosmeticShopsTest, TheFirstOpeningWearsSkinZeroAndOffersTheRest) {
  SkinShopPanel* shop = OpenSkins();
  ASSERT_GE(shop->skinItems.size(), 5u) << "at least four skins besides the first";
  EXPECT_EQ(store().GetInt("MarroItemSkin0"), 2);
  // The number expected next is 0, so the presence of the key is checked on its own.
  EXPECT_TRUE(store().HasKey("CurrentMarroSkinNum"));
  EXPECT_EQ(store().GetInt("CurrentMarroSkinNum"), 0);
  EXPECT_EQ(Looks(Skin(*shop, 0)), 2);
  for (std::size_t id = 1; id < shop->skinItems.size(); ++id) {
    EXPECT_EQ(Looks(Skin(*shop, static_cast<int>(id))), 0) << "skin " << id;
    EXPECT_EQ(store().GetInt("MarroItemSkin" + std::to_string(id)), 0);
  }
  EXPECT_EQ(shop->coins->text, "0");
}

TEST_F(CosmeticShopsTest, PriceTagsReadXAndThePriceWithoutSeparators) {
  SkinShopPanel* shop = OpenSkins();
  bool sawThousands = false;
  for (auto& item : shop->skinItems) {
    EXPECT_EQ(item->priceText->text, "X" + std::to_string(item->price));
    // Without a price of at least a thousand the loop could pass without a separator ever having a
    // chance to appear.
    sawThousands |= item->price == 1200;
  }
  EXPECT_TRUE(sawThousands) << "the shop sells a skin at 1200: its tag reads X1200";
}

struct BuyCase {
  const char* name;
  friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  int coinsOverPrice;  // the balance, as the price plus this
  bool bought;
};

class SkinBuyTest : public CosmeticShopsTest, public ::testing::WithParamInterface<BuyCase> {};

// Skin 3 costs 1200. A balance of 1205 leaves 5 and one of 1200 leaves 0, while 1199 stays 1199
// and brings up the free-coins panel.
TEST_P(SkinBuyTest, BuyingPaysThePriceOrOffersFreeCoins) {
  const BuyCase& c = GetParam();
  SkinShopPanel* shop = OpenSkins();
  SkinItem& skin = Skin(*shop, 3);
  ASSERT_EQ(skin.price, 1200);
  // The balance changes after the shop is open, so the label check below also shows that the tap
  // refreshes the text: 1205 coins must end as "5" without reopening the panel.
  profile().SetCoins(skin.price + c.coinsOverPrice);
  Tap(*skin.buyBtn);
  Frame();
  EXPECT_EQ(profile().Coins(), c.bought ? c.coinsOverPrice : skin.price + c.coinsOverPrice);
  EXPECT_EQ(store().GetInt("MarroItemSkin3"), c.bought ? 1 : 0);
  EXPECT_EQ(Looks(skin), c.bought ? 1 : 0) << "owned, not worn";
  EXPECT_EQ(store().GetInt("CurrentMarroSkinNum"), 0) << "buying wears nothing";
  EXPECT_EQ(shop->coins->text, std::to_string(profile().Coins()));
  BasePanel* coins = ui().FindPanel("GetCoinsPanel");
  EXPECT_EQ(coins != nullptr, !c.bought) << "the free-coins panel opens only when the balance is short";
}

INSTANTIATE_TEST_SUITE_P(Table, SkinBuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 0, true}, BuyCase{"MoreThanThePrice", 5, true},
                                           BuyCase{"OneCoinShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CosmeticShopsTest, WearingSkinThreeOverSkinZeroLeavesOneWorn) {
  // Skin 3 is stored as owned before the panel opens, so its card comes up with the use button
  // ready to tap.
  store().SetInt("MarroItemSkin3", 1);
  SkinShopPanel* shop = OpenSkins();
  Tap(*Skin(*shop, 3).UseBtn);
  Frame();
  EXPECT_EQ(store().GetInt("MarroItemSkin0"), 1);
  EXPECT_EQ(store().GetInt("MarroItemSkin3"), 2);
  EXPECT_EQ(store().GetInt("CurrentMarroSkinNum"), 3);
  EXPECT_EQ(Looks(Skin(*shop, 0)), 1);
  EXPECT_EQ(Looks(Skin(*shop, 3)), 2);
  int worn = 0;
  // Each comparison adds 1 for a stored 2, so this counts worn skins in the store, not on the
  // cards. A change of skin that forgot to lower the old one from 2 to 1 would give 2 here.
  for (auto& item : shop->skinItems) worn += store().GetInt("MarroItemSkin" + std::to_string(item->id)) == 2;
  EXPECT_EQ(worn, 1);
}

TEST_F(CosmeticShopsTest, IdsOutsideTheListsAreRefusedWithALogLine) {
  SkinShopPanel* skins = OpenSkins();
  // With this many coins, an unchanged balance at the end cannot be put down to a price that was
  // too high.
  profile().SetCoins(100000);
  // The size is the first id with no entry. For a list of five, the ids tried are -1, 5 and 12.
  const int past = static_cast<int>(skins->skinItems.size());
  for (int id : {-1, past, past + 7}) {
    // Clearing for each id means the lines found below come from this round's calls.
    log.Clear();
    skins->Buy(id);
    skins->Use(id);
    EXPECT_TRUE(log.Contains("SkinShopPanel.Buy(" + std::to_string(id) + ")")) << id;
    EXPECT_TRUE(log.Contains("SkinShopPanel.Use(" + std::to_string(id) + ")")) << id;
  }
  EXPECT_EQ(profile().Coins(), 100000);
  EXPECT_EQ(store().GetInt("CurrentMarroSkinNum"), 0);

  GunShopPanel* guns = OpenGuns();
  const int gunsPast = static_cast<int>(guns->gunsItems.size());
  for (int id : {-1, gunsPast}) {
    log.Clear();
    guns->GetGun(id);
    guns->BuyGun(id);
    EXPECT_TRUE(log.Contains("GunShopPanel.GetGun(" + std::to_string(id) + ")")) << id;
    EXPECT_TRUE(log.Contains("GunShopPanel.BuyGun(" + std::to_string(id) + ")")) << id;
    EXPECT_EQ(guns->selectGunId, 0) << "the gun shown stays";
  }
  EXPECT_EQ(profile().Coins(), 100000);
}

// A shop whose list does not hold skin i at entry i is refused when its template is read.
TEST_F(CosmeticShopsTest, ASkinListOutOfIdOrderIsADataErrorNamingTheTemplateAndTheEntry) {
  // Entry 0 is right, since A has id 0. Entry 1 points to B, whose id is 2, so the error has to
  // name that entry and not the first.
  engine::Json shop = engine::Json::parse(R"({
    "name": "BadShop",
    "components": [{"type": "RectTransform"}, {"type": "SkinShopPanel", "skinItems": ["A", "B"]}],
    "children": [
      {"name": "A", "components": [{"type": "SkinItem", "id": 0}]},
      {"name": "B", "components": [{"type": "SkinItem", "id": 2}]}
    ]})");
  engine::LoadContext ctx("ui/BadShop.json", false);
  // Building and resolving are both inside the try, so the test accepts the refusal from either
  // stage. An exception of another type is not caught and fails the test.
  try {
    engine::GameObject* root = engine::ObjectBuilder::Build(shop, nullptr, ctx);
    ctx.SetRoots({root});
    ctx.ResolveAll();
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    std::string m = e.what();
    for (const char* part : {"ui/BadShop.json", "skinItems", "entry 1", "'B'", "id 2"})
      EXPECT_NE(m.find(part), std::string::npos) << m << "\nlacks " << part;
  }
}

TEST_F(CosmeticShopsTest, OnAFreshStoreGunZeroIsOwnedAndStored) {
  GunShopPanel* shop = OpenGuns();
  EXPECT_EQ(shop->selectGunId, 0);
  EXPECT_EQ(store().GetInt("TarnwickGun0"), 1);
  EXPECT_EQ(shop->gunsItems[0]->state, 1);
  EXPECT_EQ(shop->GunPrice->text, "Owned");
  EXPECT_FALSE(shop->buyBtn->gameObject().activeSelf());
  EXPECT_TRUE(shop->gunsItems[0]->gameObject().activeSelf());
  // The shop shows one gun at a time, so all the models after the first must be inactive.
  for (std::size_t i = 1; i < shop->gunsItems.size(); ++i) EXPECT_FALSE(shop->gunsItems[i]->gameObject().activeSelf());
}

struct GunBuyCase {
  const char* name;
  friend void PrintTo(const GunBuyCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  // This is the whole balance, not an offset from the price as in the skin cases.
  int coins;
  Language language;
  bool bought;
  const char* priceText;  // after the press
};

class GunBuyTest : public CosmeticShopsTest, public ::testing::WithParamInterface<GunBuyCase> {};

// Gun 1 costs 800.
TEST_P(GunBuyTest, AGunOfEightHundred) {
  const GunBuyCase& c = GetParam();
  // The language is a static setting, chosen before the panel opens so that the shop writes its
  // texts in it from the start.
  LanguageManager::mLanguage = c.language;
  profile().SetCoins(c.coins);
  GunShopPanel* shop = OpenGuns();
  // The shop has a single buy button that acts on the gun shown, so gun 1 must be brought up
  // before the tap.
  shop->GetGun(1);
  ASSERT_EQ(shop->gunsItems[1]->price, 800);
  Tap(*shop->buyBtn);
  Frame();
  EXPECT_EQ(profile().Coins(), c.bought ? c.coins - 800 : c.coins);
  EXPECT_EQ(store().GetInt("TarnwickGun1"), c.bought ? 1 : 0);
  EXPECT_EQ(shop->GunPrice->text, c.priceText);
  EXPECT_EQ(shop->buyBtn->gameObject().activeSelf(), !c.bought);
  // Buying differs between the shops: a new gun replaces the one in use at once, while a new skin
  // leaves the worn one on.
  EXPECT_EQ(store().GetInt("TarnwickGunInUse"), c.bought ? 1 : 0) << "a gun bought is mounted";
  EXPECT_EQ(ui().FindPanel("GetCoinsPanel") != nullptr, !c.bought);
  EXPECT_EQ(shop->coins->text, std::to_string(profile().Coins()));
}

INSTANTIATE_TEST_SUITE_P(Table, GunBuyTest,
                         ::testing::Values(GunBuyCase{"Short", 799, Language::English, false, "800 Coins"},
                                           GunBuyCase{"ShortZh", 799, Language::Chinese, false, "800 金币"},
                                           GunBuyCase{"Exact", 800, Language::English, true, "Owned"},
                                           GunBuyCase{"ExactZh", 800, Language::Chinese, true, "已拥有"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CosmeticShopsTest, ShowingAGunRestartsEveryBarAndEachGrowsAHundredthEveryHundredthOfASecond) {
  GunShopPanel* shop = OpenGuns();
  GunsItem& gun = *shop->gunsItems[3];
  // The target must lie above one half, or the bar would already have stopped when it is read
  // after half a second.
  ASSERT_GT(gun.Damage, 0.5f);
  shop->GetGun(3);
  for (auto* bar : {&shop->damageBar, &shop->accuracyBar, &shop->fireRateBar, &shop->portablityBar, &shop->bulletsBar})
    EXPECT_EQ((*bar)->fillAmount, 0) << "restarted";
  Seconds(0.5f);
  // Half a second is fifty steps of a hundredth. The tolerance allows two steps either way for how
  // frames and steps line up.
  EXPECT_NEAR(shop->damageBar->fillAmount, 0.5f, 0.02f) << "half a second: half a bar";
  Seconds(1.0f);
  // After 1.5 seconds in all, even a full bar has had its hundred steps. A bar may pass its target
  // by less than one step: a target of 0.755 would stop at 0.76, hence a tolerance just over 0.01.
  EXPECT_NEAR(shop->damageBar->fillAmount, gun.Damage, 0.0101f);
  EXPECT_NEAR(shop->portablityBar->fillAmount, gun.Portablity, 0.0101f);
  EXPECT_GE(shop->accuracyBar->fillAmount, gun.Accuracy) << "it stops at the first hundredth at or above";

  shop->GetGun(0);
  EXPECT_EQ(shop->damageBar->fillAmount, 0);
  // At scale 0 simulated frames still run, but scaled time stands still. A bar on unscaled time
  // would grow here.
  engine::Time::SetTimeScale(0);
  Seconds(0.5f);
  EXPECT_EQ(shop->damageBar->fillAmount, 0) << "scaled time";
  // The scale is global, so it goes back to 1 for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(CosmeticShopsTest, AnOwnedGunShownCanBeMountedAndAnUnownedOneCannot) {
  store().SetInt("TarnwickGun2", 1);
  GunShopPanel* shop = OpenGuns();
  EXPECT_FALSE(shop->useBtn->gameObject().activeSelf()) << "gun 0 is on the deck";
  EXPECT_TRUE(shop->inUseObj->activeSelf());
  shop->GetGun(2);
  ASSERT_TRUE(shop->useBtn->gameObject().activeSelf());
  Tap(*shop->useBtn);
  EXPECT_EQ(store().GetInt("TarnwickGunInUse"), 2);
  EXPECT_FALSE(shop->useBtn->gameObject().activeSelf());
  // The direct call goes past the hidden button, so the shop's own ownership check has to refuse
  // it and keep gun 2 mounted.
  shop->UseGun(4);
  EXPECT_EQ(store().GetInt("TarnwickGunInUse"), 2);
  EXPECT_TRUE(log.Contains("gun 4 is not owned"));
}

}  // namespace
}  // namespace deckhand
