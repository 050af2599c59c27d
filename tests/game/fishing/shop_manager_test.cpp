// The upgrade lines on the real loop: progress, maximum and next step at every level, a stored
// level outside the line, an empty line, the price test and the purchase, which takes whole
// coins, equips at once and raises the stored level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "fishing/player_stats.h"
#include "fishing/shop_manager.h"
#include "fishing_fixture.h"

namespace {

using deckhand::BrawnManager;
using deckhand::HookItem;
using deckhand::HookUpgrade;
using deckhand::Knife;
using deckhand::KnifeUpgrade;
using deckhand::PlayerStats;
using deckhand::RodItem;
using deckhand::RodUpgrade;
using deckhand::ShopManager;

// Builds an item with nothing but its DisplayName set, so the tests recognise an entry by its name
// or by the pointer itself.
template <typename T>
std::shared_ptr<T> Named(const std::string& name) {
  auto item = std::make_shared<T>();
  item->DisplayName = name;
  return item;
}

class ShopManagerTest : public deckhand::testing::FishingFixture {
 protected:
  // The base SetUp runs first, then the shop and its lines, then PlayerStats. The frames let the
  // new components start, and the log is cleared last so that a test sees none of the messages
  // from this setup.
  void SetUp() override {
    FishingFixture::SetUp();
    shop = engine::World::Instance().CreateGameObject("ShopManager")->AddComponent<ShopManager>();
    SetLines(5);
    // The shop panel (created hidden for PlayerStats) adopts this shop, the first of the run.
    stats = engine::World::Instance().CreateGameObject("PlayerStats")->AddComponent<PlayerStats>();
    Frames();
    log.Clear();
  }
  // Refills all three lines with entries 0 to count - 1 directly in the shop's vectors. Entry i
  // costs i * 100, so SetLines(5) gives prices 0, 100, 200, 300 and 400, and "rod2" costs 200.
  // Each call makes new items, so an item pointer taken before the call is no longer in the line.
  void SetLines(int count) {
    shop->HookUpgrades.clear();
    shop->RodUpgrades.clear();
    shop->KnifeUpgrades.clear();
    for (int i = 0; i < count; ++i) {
      float cost = i * 100.0f;
      shop->HookUpgrades.push_back({Named<HookItem>("hook" + std::to_string(i)), cost});
      shop->RodUpgrades.push_back({Named<RodItem>("rod" + std::to_string(i)), cost});
      shop->KnifeUpgrades.push_back({Named<Knife>("knife" + std::to_string(i)), cost});
    }
  }
  // Looked up on every call instead of being kept, because some tests call BrawnManager::Reset()
  // halfway through.
  BrawnManager& profile() { return BrawnManager::Instance(); }
  // Both components belong to their game objects in the world; the fixture just points at them.
  ShopManager* shop = nullptr;
  PlayerStats* stats = nullptr;
};

// One line's operations, so that one table checks the hook, rod and knife lines alike.
struct LineOps {
  const char* name;
  // The preference that stores the line's level. The same text is searched for in the log, as the
  // warning about a bad level names the key.
  const char* key;
  // Both read DisplayName through the entry's item, so they need a line with at least one entry.
  // On an empty line the item is null, which is why that test calls the shop directly.
  std::function<std::string(ShopManager&)> current, next;
  std::function<bool(ShopManager&)> available, max;
  std::function<float(ShopManager&)> progress;
  std::function<int(ShopManager&)> index;
};

// The order hook, rod, knife matters: the purchase test below picks its lines by position in this
// table.
const LineOps kLines[] = {
    {"hook", "FishHookUpgradeIndex", [](ShopManager& s) { return s.GetCurrentHookUpgrade().hook->DisplayName; },
     [](ShopManager& s) { return s.GetNextCurrentHookUpgrade().hook->DisplayName; },
     [](ShopManager& s) { return s.IsHookUpgradeAvailable(); }, [](ShopManager& s) { return s.IsHookMaxUpgraded(); },
     [](ShopManager& s) { return s.GetHookUpgradeProgress(); }, [](ShopManager& s) { return s.MyHookMaxUpgradedIndex(); }},
    {"rod", "FishRodUpgradeIndex", [](ShopManager& s) { return s.GetCurrentRodUpgrade().rod->DisplayName; },
     [](ShopManager& s) { return s.GetNextCurrentRodUpgrade().rod->DisplayName; },
     [](ShopManager& s) { return s.IsRodUpgradeAvailable(); }, [](ShopManager& s) { return s.IsRodMaxUpgraded(); },
     [](ShopManager& s) { return s.GetRodUpgradeProgress(); }, [](ShopManager& s) { return s.MyRodMaxUpgradedIndex(); }},
    {"knife", "FishKnifeUpgradeIndex", [](ShopManager& s) { return s.GetCurrentKnifeUpgrade().knife->DisplayName; },
     [](ShopManager& s) { return s.GetNextCurrentKnifeUpgrade().knife->DisplayName; },
     [](ShopManager& s) { return s.IsKnifeUpgradeAvailable(); }, [](ShopManager& s) { return s.IsKnifeMaxUpgraded(); },
     [](ShopManager& s) { return s.GetKnifeUpgradeProgress(); },
     [](ShopManager& s) { return s.MyKnifeMaxUpgradedIndex(); }},
};

// Expected progress is (current + 1) / count: level 2 in a line of 5 gives 3 / 5 = 0.6, and the
// last entry gives 1. At the maximum, next equals current, as there is no further entry to show.
struct LevelCase {
  int count, stored;
  int current, next;  // entries shown
  bool max;
  float progress;
  bool warns;  // the stored level lies outside the line
};

TEST_F(ShopManagerTest, EveryLineReadsItsOwnLevel) {
  // The line of one entry is at its maximum from the start. The last two rows lie outside the
  // line: a stored 7 is read as entry 4, the last, and a stored -3 as entry 0 with entry 1 next.
  const LevelCase cases[] = {
      {5, 0, 0, 1, false, 0.2f, false}, {5, 2, 2, 3, false, 0.6f, false}, {5, 3, 3, 4, false, 0.8f, false},
      {5, 4, 4, 4, true, 1.0f, false},  {1, 0, 0, 0, true, 1.0f, false},  {5, 7, 4, 4, true, 1.0f, true},
      {5, -3, 0, 1, false, 0.2f, true},
  };
  for (const LineOps& line : kLines) {
    for (const LevelCase& c : cases) {
      SCOPED_TRACE(std::string(line.name) + " line of " + std::to_string(c.count) + " at stored level " +
                   std::to_string(c.stored));
      SetLines(c.count);
      // All three keys go back to 0 so that the level stored by an earlier case cannot leak into
      // the check of the other lines below.
      for (const LineOps& other : kLines) engine::Prefs::Instance().SetInt(other.key, 0);
      BrawnManager::Reset();
      // The level is written straight to the preferences, after the reset and before the first
      // read, so the getters below have to cope with the raw value.
      engine::Prefs::Instance().SetInt(line.key, c.stored);
      // Without this the case with -3 could pass on the warning left by the case with 7, which
      // names the same key.
      log.Clear();
      EXPECT_EQ(line.current(*shop), line.name + std::to_string(c.current));
      EXPECT_EQ(line.next(*shop), line.name + std::to_string(c.next));
      EXPECT_EQ(line.max(*shop), c.max);
      EXPECT_EQ(line.available(*shop), !c.max);
      EXPECT_FLOAT_EQ(line.progress(*shop), c.progress);
      EXPECT_EQ(line.index(*shop), c.current);
      // Has to follow the getters above, since reading the level is what writes the warning.
      // Levels inside the line must leave the key out of the log.
      EXPECT_EQ(log.Contains(line.key), c.warns);
      for (const LineOps& other : kLines) {
        // Comparing addresses works because both loops refer to the elements of kLines themselves,
        // not to copies.
        if (&other == &line) continue;
        EXPECT_EQ(other.current(*shop), other.name + std::string("0")) << other.name;
      }
    }
  }
}

// A purchase moves from the level in use to the next one: from a stored -5 (read as entry 0) it
// stores 1 and shows entry 1, so the player never pays and stays where they were.
TEST_F(ShopManagerTest, ABuyFromAStoredLevelOutsideTheLineMovesFromTheLevelInUse) {
  // Each pair ties a line to the purchase of its own next entry. The entry is looked up before
  // anything is paid, while the stored level is still the bad one.
  const std::pair<const LineOps*, std::function<void(ShopManager&)>> buys[] = {
      {&kLines[0], [](ShopManager& s) { s.BuyHookUpgrade(s.GetNextCurrentHookUpgrade()); }},
      {&kLines[1], [](ShopManager& s) { s.BuyRodUpgrade(s.GetNextCurrentRodUpgrade()); }},
      {&kLines[2], [](ShopManager& s) { s.BuyKnifeUpgrade(s.GetNextCurrentKnifeUpgrade()); }},
  };
  for (const auto& [line, buy] : buys) {
    SCOPED_TRACE(line->name);
    for (const LineOps& other : kLines) engine::Prefs::Instance().SetInt(other.key, 0);
    // Adding one to the raw value would store -4, which is read as entry 0 again. Counting from
    // entry 0 stores 1.
    engine::Prefs::Instance().SetInt(line->key, -5);
    BrawnManager::Reset();
    profile().SetCoins(1000);
    buy(*shop);
    EXPECT_EQ(engine::Prefs::Instance().GetInt(line->key), 1);
    EXPECT_EQ(line->current(*shop), line->name + std::string("1"));
    EXPECT_EQ(profile().Coins(), 900) << "entry 1 costs 100";
  }
}

TEST_F(ShopManagerTest, AnEmptyLineSellsAndEquipsNothingAndDoesNotCrash) {
  shop->HookUpgrades.clear();
  profile().SetCoins(1000);
  EXPECT_EQ(shop->GetCurrentHookUpgrade().hook, nullptr);
  EXPECT_EQ(shop->GetNextCurrentHookUpgrade().hook, nullptr);
  // An empty line counts as finished: at its maximum, nothing available, and progress 1 instead of
  // a division by zero entries.
  EXPECT_TRUE(shop->IsHookMaxUpgraded());
  EXPECT_FALSE(shop->IsHookUpgradeAvailable());
  EXPECT_FLOAT_EQ(shop->GetHookUpgradeProgress(), 1.0f);
  EXPECT_TRUE(log.Contains("no entries"));
  // Remembered before the purchase, so that the last check shows the equipped hook was left alone
  // and not replaced by the null one.
  auto before = stats->currentHook;
  shop->BuyHookUpgrade(shop->GetNextCurrentHookUpgrade());
  EXPECT_EQ(profile().Coins(), 1000) << "nothing to equip, nothing paid";
  EXPECT_EQ(profile().HookLevel(), 0);
  EXPECT_EQ(stats->currentHook, before);
}

TEST_F(ShopManagerTest, APriceIsAffordableFromTheWholeBalanceAndPaidWithoutItsFraction) {
  // This rod is not in RodUpgrades: the purchase works on the upgrade it is given and does not
  // look it up in the line.
  RodUpgrade dear{Named<RodItem>("dear"), 99.5f};
  // One coin short of the next whole number: 99 < 99.5, so the purchase is refused. Dropping the
  // fraction before the comparison would let it through.
  profile().SetCoins(99);
  EXPECT_FALSE(shop->IsFundsAvailable(99.5f));
  shop->BuyRodUpgrade(dear);
  EXPECT_EQ(profile().Coins(), 99);
  EXPECT_EQ(profile().RodLevel(), 0);
  EXPECT_NE(stats->currentRod, dear.rod);

  // Now 100 >= 99.5, and the payment drops the fraction: 100 - 99 = 1 coin left. The new balance
  // must also be in the preferences straight away.
  profile().SetCoins(100);
  EXPECT_TRUE(shop->IsFundsAvailable(99.5f));
  shop->BuyRodUpgrade(dear);
  EXPECT_EQ(profile().Coins(), 1);
  EXPECT_EQ(engine::Prefs::Instance().GetInt("FishCoins"), 1);
}

TEST_F(ShopManagerTest, BuyingTheNextRodEquipsItAtOnceAndStoresTheLevel) {
  profile().SetRodLevel(1);
  profile().SetCoins(1000);
  // A copy taken before the purchase. Once the level has gone up, the same call would return rod3.
  RodUpgrade next = shop->GetNextCurrentRodUpgrade();
  EXPECT_EQ(next.rod->DisplayName, "rod2");
  shop->BuyRodUpgrade(next);
  EXPECT_EQ(stats->currentRod->DisplayName, "rod2");
  EXPECT_EQ(engine::Prefs::Instance().GetInt("FishRodUpgradeIndex"), 2);
  // rod2 costs 200, so 1000 - 200 = 800. hook1 and knife1 then cost 100 each, which leaves the 600
  // checked at the end.
  EXPECT_EQ(profile().Coins(), 800);
  EXPECT_EQ(shop->GetCurrentRodUpgrade().rod->DisplayName, "rod2");

  // The other two lines equip into their own slots.
  shop->BuyHookUpgrade(shop->GetNextCurrentHookUpgrade());
  shop->BuyKnifeUpgrade(shop->GetNextCurrentKnifeUpgrade());
  EXPECT_EQ(stats->currentHook->DisplayName, "hook1");
  EXPECT_EQ(stats->currentKnife->DisplayName, "knife1");
  EXPECT_EQ(stats->currentRod->DisplayName, "rod2");
  EXPECT_EQ(profile().HookLevel(), 1);
  EXPECT_EQ(profile().KnifeLevel(), 1);
  EXPECT_EQ(profile().Coins(), 600);
}

TEST_F(ShopManagerTest, ASecondShopDestroysOnlyItsOwnObject) {
  engine::GameObject* holder = engine::World::Instance().CreateGameObject("Panel");
  engine::GameObject* child = engine::World::Instance().CreateGameObject("ShopManager", &holder->transform());
  // A handle, not a plain pointer, because the component is destroyed during the next frames and
  // the test still has to ask whether it exists.
  engine::Handle<ShopManager> second = child->AddComponent<ShopManager>();
  Frames();
  EXPECT_FALSE(second);
  EXPECT_EQ(ShopManager::Instance(), shop);
  // The second shop sits under a panel, so this shows that it removes its own object and leaves
  // the parent standing.
  EXPECT_FALSE(holder->isDestroyed());
}

// Without PlayerStats (the main menu) a purchase still pays and counts; the hub equips it later.
TEST_F(ShopManagerTest, BuyingWithoutPlayerStatsStillStoresTheLevel) {
  // The frames after this carry out the destruction, and the fixture's stats pointer must not be
  // used from here on.
  engine::World::Instance().Destroy(&stats->gameObject());
  Frames();
  // An ASSERT, because with PlayerStats still present the rest would not test the case at all.
  ASSERT_EQ(PlayerStats::Instance(), nullptr);
  profile().SetCoins(500);
  // knife1 costs 100, so 500 - 100 = 400.
  shop->BuyKnifeUpgrade(shop->GetNextCurrentKnifeUpgrade());
  EXPECT_EQ(profile().KnifeLevel(), 1);
  EXPECT_EQ(profile().Coins(), 400);
}

}  // namespace
