// The record loader: paths, caching, and every fault reported with the file and the field;
// the codecs that let scene data name records; and the shipped records and upgrade lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "fishing/level_goal.h"
#include "fishing/player_stats.h"
#include "fishing/records.h"
#include "fishing/shop_manager.h"
#include "fishing/upgrade_records.h"
#include "fishing_fixture.h"
#include "ui/panels/fish_shop_panel.h"

namespace {

using deckhand::Customer;
using deckhand::FishItem;
using deckhand::HookItem;
using deckhand::Knife;
using deckhand::LevelGoal;
using deckhand::Records;
using deckhand::RodItem;

// Writes small record files into temporary assets, loads them through Records::Load, and checks
// both what comes back and what a DataError says. The fixture supplies one good fish, one good
// hook and the template that hook names; the fault tests add one bad file or path at a time.
// Records are also reached indirectly, through templates whose components name them and through
// the shop, which reads its lines by itself. The ShippedData tests turn to the real assets and
// check that they load and that prices, strengths and level goals keep rising.
class RecordsTest : public deckhand::testing::FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    // From here on the real records are out of reach: a test sees the sprites and whatever it
    // writes itself.
    UseTempAssets({"sprites"});
    // Hook1 names this template, and the loader checks that a named template exists, so without it
    // Hook1 would not load.
    WriteAsset("prefabs/Hook.json", R"({"name": "Hook"})");
    // Leaves out value, to test the default, and carries a "comment" key, which the loader accepts
    // although it refuses other keys it does not know.
    WriteAsset("records/fish/Tuna.json",
               R"({"fishName": "Tuna", "fishNameChinese": "金枪鱼", "sprite": "Sprites/fish/Tuna", "camSize": 9,
                   "scaleValue": 6, "scaleDurability": 3, "comment": "kept for the designers"})");
    WriteAsset("records/hooks/Hook1.json",
               R"({"DisplayName": "Iron Hook", "DisplayImage": "Sprites/world/Hook", "damage": 2,
                   "projectileTemplate": "Prefabs/Hook"})");
  }
};

// An upgrade line is a record of its own, shared like any other; one file never serves as two
// kinds of line.
TEST_F(RecordsTest, AnUpgradeLineIsARecordOfItsEntries) {
  // Both entries name the same hook, which the loader allows; rising prices and strengths are
  // checked for the shipped lines, not at load.
  WriteAsset("records/upgrades/Hooks.json",
             R"({"entries": [{"hook": "Records/Hooks/Hook1", "cost": 0}, {"hook": "Records/Hooks/Hook1", "cost": 99.5}]})");
  auto line = Records::Load<deckhand::HookUpgradeLine>("Records/Upgrades/Hooks");
  ASSERT_EQ(line->entries.size(), 2u);
  EXPECT_EQ(line->entries[0].hook, Records::Load<HookItem>("Records/Hooks/Hook1")) << "the item is the shared record";
  EXPECT_FLOAT_EQ(line->entries[1].cost, 99.5f);
  // Pointers are compared, so this asks for the very same object, not an equal one.
  EXPECT_EQ(Records::Load<deckhand::HookUpgradeLine>("Records/Upgrades/Hooks"), line);
  // The path is already cached as a hook line at this point, so the cache must not hand that
  // object out under another type.
  EXPECT_THROW(Records::Load<deckhand::RodUpgradeLine>("Records/Upgrades/Hooks"), engine::DataError)
      << "the hook line read as a rod line";
}

TEST_F(RecordsTest, ALoadedRecordIsReadOnceAndSharedWithItsPath) {
  auto tuna = Records::Load<FishItem>("Records/Fish/Tuna");
  EXPECT_EQ(tuna->fishName, "Tuna");
  EXPECT_EQ(tuna->fishNameChinese, "金枪鱼");
  EXPECT_FLOAT_EQ(tuna->camSize, 9);
  EXPECT_EQ(tuna->scaleDurability, 3);
  EXPECT_EQ(tuna->value, 0) << "fields left out keep their defaults";
  EXPECT_TRUE(tuna->sprite);
  EXPECT_EQ(Records::Load<FishItem>("Records/Fish/Tuna"), tuna) << "one record, shared";
  EXPECT_EQ(Records::PathOf(tuna.get()), "Records/Fish/Tuna");
  // The path is found by the object's address, so a clone with the same contents has none and
  // gives an empty string.
  EXPECT_EQ(Records::PathOf(tuna->Clone().get()), "") << "a caught clone is no shared record";

  auto hook = Records::Load<HookItem>("Records/Hooks/Hook1");
  EXPECT_EQ(hook->DisplayName, "Iron Hook");
  EXPECT_EQ(hook->damage, 2);
  // The template is kept as its path, though loading the record has checked that it exists.
  EXPECT_EQ(hook->projectileTemplate, "Prefabs/Hook");
}

struct FaultCase {
  const char* name;
  const char* file;       // written under the temp assets, unless empty
  const char* contents;
  const char* resource;   // what is loaded
  // Passed to LoadAs, which also knows "level" and the three lines, such as "hook line".
  const char* kind;       // "fish", "hook", "rod", "knife" or "customer"
  std::vector<std::string> expected;  // every one must be in the message
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// Built on RecordsTest, so a case can refer to the Tuna sprite or to Hook1 without writing them.
class RecordFaults : public RecordsTest, public ::testing::WithParamInterface<FaultCase> {};

// Turns the kind's name into the type to load, since a template argument cannot be picked at run
// time. A name that matches no branch is loaded as a Customer. The result is dropped because
// callers care only whether it throws.
void LoadAs(const std::string& kind, const std::string& resource) {
  if (kind == "fish") Records::Load<FishItem>(resource);
  else if (kind == "hook") Records::Load<HookItem>(resource);
  else if (kind == "rod") Records::Load<RodItem>(resource);
  else if (kind == "knife") Records::Load<Knife>(resource);
  else if (kind == "hook line") Records::Load<deckhand::HookUpgradeLine>(resource);
  else if (kind == "rod line") Records::Load<deckhand::RodUpgradeLine>(resource);
  else if (kind == "knife line") Records::Load<deckhand::KnifeUpgradeLine>(resource);
  else if (kind == "level") Records::Load<LevelGoal>(resource);
  else Records::Load<Customer>(resource);
}

TEST_P(RecordFaults, AreDataErrorsNamingTheFileAndTheField) {
  const FaultCase& c = GetParam();
  // An empty file name writes nothing, so the case is about the path itself or about a file the
  // fixture has written.
  if (*c.file) WriteAsset(c.file, c.contents);
  try {
    LoadAs(c.kind, c.resource);
    FAIL() << "loaded without a fault";
  } catch (const engine::DataError& e) {
    std::string message = e.what();
    for (const std::string& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
  }
}

// UnknownField also expects camSize, a field its data does not contain, so the message has to list
// the known ones. OtherKindsFolder asks for a valid hook as a rod, so the refusal comes from the
// folder in the path and not from the contents. The two last cases differ in the same way: a rod
// entry fails on its key 'rod', whereas a hook under the right key 'knife' fails on the record it
// names.
INSTANTIATE_TEST_SUITE_P(
    Loader, RecordFaults,
    ::testing::Values(
        FaultCase{"UnknownField", "records/fish/A.json", R"({"fishName": "A", "sprite": "Sprites/fish/Tuna", "colour": 1})",
                  "Records/Fish/A", "fish", {"records/fish/A.json", "'colour'", "unknown field", "camSize"}},
        FaultCase{"WrongKind", "records/fish/A.json", R"({"fishName": "A", "sprite": "Sprites/fish/Tuna", "camSize": "big"})",
                  "Records/Fish/A", "fish", {"fish/A.json", "'camSize'", "expected a number"}},
        FaultCase{"Fraction", "records/rods/R.json", R"({"DisplayName": "R", "DisplayImage": "Sprites/world/Hook", "speed": 2.5})",
                  "Records/Rods/R", "rod", {"rods/R.json", "'speed'", "whole number"}},
        FaultCase{"MissingName", "records/fish/A.json", R"({"sprite": "Sprites/fish/Tuna"})", "Records/Fish/A", "fish",
                  {"fish/A.json", "'fishName'", "missing"}},
        FaultCase{"MissingPicture", "records/knives/K.json", R"({"DisplayName": "K"})", "Records/Knives/K", "knife",
                  {"knives/K.json", "'DisplayImage'", "missing"}},
        FaultCase{"NoSuchSprite", "records/fish/A.json", R"({"fishName": "A", "sprite": "Sprites/fish/Nope"})",
                  "Records/Fish/A", "fish", {"fish/A.json", "'sprite'", "Sprites/fish/Nope"}},
        FaultCase{"NoSuchTemplate", "records/hooks/H.json",
                  R"({"DisplayName": "H", "DisplayImage": "Sprites/world/Hook", "projectileTemplate": "Prefabs/Nope"})",
                  "Records/Hooks/H", "hook", {"hooks/H.json", "'projectileTemplate'", "Prefabs/Nope"}},
        FaultCase{"ZeroDurability", "records/fish/A.json",
                  R"({"fishName": "A", "sprite": "Sprites/fish/Tuna", "scaleDurability": 0})", "Records/Fish/A", "fish",
                  {"'scaleDurability'", "at least 1"}},
        FaultCase{"NegativeCamera", "records/fish/A.json", R"({"fishName": "A", "sprite": "Sprites/fish/Tuna", "camSize": -1})",
                  "Records/Fish/A", "fish", {"'camSize'", "above 0"}},
        FaultCase{"LevelWithoutTime", "records/levels/L.json", R"({"fishCount": 3})", "Records/Levels/L", "level",
                  {"levels/L.json", "'seconds'", "missing"}},
        FaultCase{"LevelAskingNoFish", "records/levels/L.json", R"({"fishCount": 0, "seconds": 60})", "Records/Levels/L",
                  "level", {"levels/L.json", "'fishCount'", "at least 1"}},
        FaultCase{"CustomerNotHungry", "records/customers/C.json", R"({"customer_name": "C", "hunger": 0})",
                  "Records/Customers/C", "customer", {"customers/C.json", "'hunger'", "at least 1"}},
        FaultCase{"NotAnObject", "records/fish/A.json", R"(["Tuna"])", "Records/Fish/A", "fish",
                  {"fish/A.json", "object of fields"}},
        FaultCase{"SyntaxError", "records/fish/A.json", R"({"fishName": "A",)", "Records/Fish/A", "fish",
                  {"fish/A.json", "syntax error", "line 1"}},
        FaultCase{"NoFile", "", "", "Records/Fish/Nope", "fish", {"Records/Fish/Nope", "records/fish/Nope.json"}},
        FaultCase{"OtherKindsFolder", "", "", "Records/Hooks/Hook1", "rod", {"Records/Hooks/Hook1", "rod", "Records/Rods/"}},
        FaultCase{"ClimbsOut", "", "", "Records/Fish/../../ui/Canvas", "fish", {"Records/Fish/../../ui/Canvas"}},
        FaultCase{"NotARecordPath", "", "", "Sprites/fish/Tuna", "fish", {"Sprites/fish/Tuna", "Records/Fish/<Name>"}},
        FaultCase{"EmptyUpgradeLine", "records/upgrades/Hooks.json", R"({"entries": []})", "Records/Upgrades/Hooks",
                  "hook line", {"upgrades/Hooks.json", "'entries'", "at least one entry"}},
        FaultCase{"UpgradeLineWithoutEntries", "records/upgrades/Hooks.json", R"({"comment": "none"})",
                  "Records/Upgrades/Hooks", "hook line", {"upgrades/Hooks.json", "'entries'", "missing"}},
        FaultCase{"RodsReadAsTheHookLine", "records/upgrades/Rods.json",
                  R"({"entries": [{"rod": "Records/Rods/Rod1", "cost": 0}]})", "Records/Upgrades/Rods", "hook line",
                  {"upgrades/Rods.json", "'entries'", "unknown key 'rod'"}},
        FaultCase{"HookInTheKnifeLine", "records/upgrades/Knives.json",
                  R"({"entries": [{"knife": "Records/Hooks/Hook1", "cost": 0}]})", "Records/Upgrades/Knives",
                  "knife line", {"upgrades/Knives.json", "'entries'", "Records/Hooks/Hook1", "knife record"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Scene data refers to records by path; a bad record stops the template with both names.
TEST_F(RecordsTest, ATemplateNamingABadRecordFailsWithTheTemplateSettingAndRecord) {
  // A damage of 0 is the single fault, and it lies two steps away from what is loaded: the
  // template names the hook, and the hook's file holds the bad field.
  WriteAsset("records/hooks/Bad.json", R"({"DisplayName": "Bad", "DisplayImage": "Sprites/world/Hook", "damage": 0})");
  WriteAsset("prefabs/Stats.json",
             R"({"name": "Stats", "components": [{"type": "PlayerStats", "currentHook": "Records/Hooks/Bad"}]})");
  try {
    // Checking a template loads the records its settings name, so the fault appears now and not
    // when the object is first used.
    engine::Resources::Check("Prefabs/Stats");
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    std::string m = e.what();
    // The message must keep the whole chain: template, setting, record file and field. Losing the
    // outer half would leave a designer without the place where the bad record is used.
    for (const char* part : {"prefabs/Stats.json", "PlayerStats.currentHook", "hooks/Bad.json", "'damage'"}) {
      EXPECT_NE(m.find(part), std::string::npos) << m << "\nlacks: " << part;
    }
  }
}

// One entry of an upgrade line written straight into a component's settings, with the piece of the
// message it must cause.
struct UpgradeFault {
  const char* name;
  const char* entry;
  const char* expected;
  friend void PrintTo(const UpgradeFault& c, std::ostream* os) { *os << c.name; }
};

class UpgradeFaults : public RecordsTest, public ::testing::WithParamInterface<UpgradeFault> {};

TEST_P(UpgradeFaults, StopTheShopTemplate) {
  // The list holds just this entry, so the fault can come from nowhere else.
  WriteAsset("prefabs/Shop.json", std::string(R"({"name": "Shop", "components": [{"type": "ShopManager", "HookUpgrades": [)") +
                                      GetParam().entry + "]}]}");
  try {
    engine::Resources::Check("Prefabs/Shop");
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    std::string m = e.what();
    // The same entry rules apply as in a line's own file, but here the message has to name the
    // component's setting.
    EXPECT_NE(m.find("ShopManager.HookUpgrades"), std::string::npos) << m;
    EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
  }
}

// NoItem and EmptyItem are separate faults: a key left out is reported by its name, an empty path
// as "needs an item". For NegativeCost and HugeCost the check stops at "between 0", so the upper
// limit is not pinned down here.
INSTANTIATE_TEST_SUITE_P(
    Shop, UpgradeFaults,
    ::testing::Values(UpgradeFault{"NoCost", R"({"hook": "Records/Hooks/Hook1"})", "\"cost\""},
                      UpgradeFault{"NoItem", R"({"cost": 5})", "\"hook\""},
                      UpgradeFault{"EmptyItem", R"({"hook": "", "cost": 5})", "needs an item"},
                      UpgradeFault{"NegativeCost", R"({"hook": "Records/Hooks/Hook1", "cost": -1})", "between 0"},
                      UpgradeFault{"HugeCost", R"({"hook": "Records/Hooks/Hook1", "cost": 1e12})", "between 0"},
                      UpgradeFault{"UnknownKey", R"({"hook": "Records/Hooks/Hook1", "cost": 5, "price": 5})", "'price'"},
                      UpgradeFault{"RodInHookLine", R"({"hook": "Records/Rods/Rod1", "cost": 5})", "hook record"}),
    [](const ::testing::TestParamInfo<UpgradeFault>& info) { return std::string(info.param.name); });

// The shipped data: every record loads (the data check reads records for syntax only), and the
// shop's three lines start free, get dearer at every step and better at every step.
class ShippedData : public deckhand::testing::FishingFixture {};

// Walks the records folder and loads each JSON file as the type its folder stands for, so a newly
// added record is covered without a change here.
TEST_F(ShippedData, EveryRecordLoads) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(DECKHAND_ASSETS_DIR) / "records";
  // Folder name on disk, then the name used in resource paths: records/fish/Tuna.json is loaded as
  // Records/Fish/Tuna.
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"fish", "Fish"},       {"hooks", "Hooks"},         {"rods", "Rods"},
      {"knives", "Knives"},   {"customers", "Customers"}, {"upgrades", "Upgrades"},
      {"levels", "Levels"}};
  // The upgrade folder holds one line of each kind, named after it.
  const std::map<std::string, std::string> lines = {{"Hooks", "hook line"}, {"Rods", "rod line"}, {"Knives", "knife line"}};
  int loaded = 0;
  for (auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // The direct parent folder decides the kind, so a file in a subfolder with another name fails
    // the check below.
    std::string folder = entry.path().parent_path().filename().string();
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](auto& k) { return k.first == folder; });
    // An unknown folder ends the test, because kind is dereferenced next; a record that does not
    // load is noted and the walk goes on.
    ASSERT_NE(kind, kinds.end()) << entry.path() << " is in no record folder";
    std::string resource = "Records/" + kind->second + "/" + entry.path().stem().string();
    const std::string stem = entry.path().stem().string();
    if (folder == "upgrades") {
      // Must hold before lines.at(stem) below, which would throw for a name that is not in the
      // map.
      ASSERT_TRUE(lines.count(stem)) << entry.path() << " is no upgrade line of the shop";
    }
    const std::string asKind = folder == "fish" ? "fish" : folder == "hooks" ? "hook" : folder == "rods" ? "rod"
                             : folder == "knives" ? "knife" : folder == "upgrades" ? lines.at(stem)
                             : folder == "levels" ? "level" : "customer";
    EXPECT_NO_THROW(LoadAs(asKind, resource)) << resource;
    ++loaded;
  }
  // Guards against an empty folder, where the loop would check nothing and still pass.
  EXPECT_GT(loaded, 0);
}

// Checks one shop line: at least two entries, the first free, and both cost and strength strictly
// above the entry before. Costs of 0, 50, 50 fail at entry 2. The caller supplies stat because
// each kind of item measures strength by other fields.
template <typename U, typename Stat>
void ExpectRisingLine(const std::vector<U>& line, const char* name, Stat stat) {
  // Returns from this helper alone, so the caller still checks the remaining lines.
  ASSERT_GE(line.size(), 2u) << name;
  EXPECT_EQ(line.front().cost, 0) << name << ": level 0 is the starting equipment";
  for (size_t i = 1; i < line.size(); ++i) {
    EXPECT_GT(line[i].cost, line[i - 1].cost) << name << " entry " << i;
    EXPECT_GT(stat(line[i]), stat(line[i - 1])) << name << " entry " << i << " is no better";
  }
}

TEST_F(ShippedData, TheShopLinesStartFreeAndRiseInPriceAndStrength) {
  auto* panel = deckhand::UIManager::Instance().GetPanel<deckhand::FishShopPanel>();
  ASSERT_NE(panel, nullptr);
  deckhand::ShopManager* shop = panel->Shop();
  ASSERT_NE(shop, nullptr);
  ExpectRisingLine(shop->HookUpgrades, "hook", [](auto& u) { return u.hook->damage; });
  // A rod is judged by the sum of both numbers, so one of them may drop between two entries as
  // long as the other gains more.
  ExpectRisingLine(shop->RodUpgrades, "rod", [](auto& u) { return u.rod->maxDepthTime + u.rod->speed; });
  ExpectRisingLine(shop->KnifeUpgrades, "knife", [](auto& u) { return u.knife->maxSpeed; });
}

// The fifteen levels of the ladder: each asks for more fish than the one before, at a higher
// rate (fish a second of deck time), so each is harder than the last.
TEST_F(ShippedData, EachLevelAsksMoreThanTheOneBefore) {
  // Empty for level 1, which has nothing to be compared with; the comparisons start at level 2.
  std::shared_ptr<const LevelGoal> before;
  for (int n = 1; n <= 15; ++n) {
    // Throws if a level's file is missing, which fails the test, so the ladder cannot have a gap.
    auto goal = Records::Load<LevelGoal>("Records/Levels/Level" + std::to_string(n));
    if (before) {
      EXPECT_GT(goal->fishCount, before->fishCount) << "level " << n;
      // More fish alone is not enough: 10 fish in 60 s followed by 15 in 100 s would drop from
      // about 0.17 to 0.15 a second and fail. The casts keep the fraction, which whole-number
      // division would cut to 0 in both cases.
      EXPECT_GT(static_cast<float>(goal->fishCount) / goal->seconds,
                static_cast<float>(before->fishCount) / before->seconds)
          << "level " << n << " asks no higher rate than level " << n - 1;
    }
    before = goal;
  }
}

// The shop is a service of the run: its first use makes it, with the lines of the records and no
// panel; a shop panel opened later shows that same shop.
TEST_F(ShippedData, TheShopReadsItsLinesFromTheRecordsWithoutAPanel) {
  // Has to come before any use of the panel, otherwise it would not show that the shop can be made
  // without one.
  deckhand::ShopManager* shop = deckhand::ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(deckhand::UIManager::Instance().FindPanel("FishShopPanel"), nullptr);
  // Takes a pointer to the member that holds the item, so one lambda serves hooks, rods and
  // knives. The items are compared as pointers: the shop must hold the shared records and not
  // copies.
  auto same = [](const auto& shown, const auto& record, auto item) {
    ASSERT_EQ(shown.size(), record.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].*item, record[i].*item) << "entry " << i;
      EXPECT_EQ(shown[i].cost, record[i].cost) << "entry " << i;
    }
  };
  same(shop->HookUpgrades, Records::Load<deckhand::HookUpgradeLine>("Records/Upgrades/Hooks")->entries,
       &deckhand::HookUpgrade::hook);
  same(shop->RodUpgrades, Records::Load<deckhand::RodUpgradeLine>("Records/Upgrades/Rods")->entries,
       &deckhand::RodUpgrade::rod);
  same(shop->KnifeUpgrades, Records::Load<deckhand::KnifeUpgradeLine>("Records/Upgrades/Knives")->entries,
       &deckhand::KnifeUpgrade::knife);
  // Asking again must not build a second shop.
  EXPECT_EQ(deckhand::ShopManager::Instance(), shop);

  auto* panel = deckhand::UIManager::Instance().GetPanel<deckhand::FishShopPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->shopManager.Get(), shop);
  // Counted after the panel is up, so a panel that brought a shop of its own would be noticed.
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<deckhand::ShopManager>(true).size(), 1u);
}

// Lines that cannot be read leave the shop with nothing to sell and say which file is at fault.
TEST_F(RecordsTest, AShopWhoseLinesCannotBeReadSellsNothingAndSaysWhy) {
  // Two kinds of failure at once: the rod line exists but is empty, while the hook line has no
  // file at all, since the fixture writes none.
  WriteAsset("records/upgrades/Rods.json", R"({"entries": []})");
  // The loader's DataErrors must not escape from here; the shop is still made and the reasons go
  // to the log.
  deckhand::ShopManager* shop = deckhand::ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->HookUpgrades.empty());
  EXPECT_TRUE(shop->RodUpgrades.empty());
  // With no entries there is nothing left to buy, so the rod counts as fully upgraded.
  EXPECT_TRUE(shop->IsRodMaxUpgraded());
  EXPECT_TRUE(log.Contains("the hook upgrade line could not be loaded"));
  EXPECT_TRUE(log.Contains("records/upgrades/Hooks.json"));
  EXPECT_TRUE(log.Contains("the rod upgrade line could not be loaded"));
  EXPECT_TRUE(log.Contains("at least one entry"));
}

}  // namespace
