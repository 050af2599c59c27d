// Purchases and rewards that change several profile values, killed between their writes: a
// child process runs the real operation and is SIGKILLed right after each of its writes in turn,
// and once after it has returned. Reopened, the profile holds all of the operation or none of
// it: no coins paid for nothing, no pack offered again with its coins kept.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "fishing/player_stats.h"
#include "fishing/records.h"
#include "fishing/shop_manager.h"
#include "tests/game/ui/shell_fixture.h"
#include "tests/support/kill_after_write.h"
#include "ui/panels/pack_panel.h"

namespace deckhand {
namespace {

using testing::KillOutcome;
using testing::RunKilledAfterWrite;
using Values = std::map<std::string, int>;

class EconomyKillTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "deckhand-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    ShellFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Seed(const Values& values) {
    engine::KeyValueStore& store = engine::Prefs::Open(dir_);
    ASSERT_TRUE(store.DeleteAll());
    for (const auto& [key, value] : values) ASSERT_TRUE(store.SetInt(key, value));
    BrawnManager::Reset();
  }
  static Values Read(const Values& like) {
    Values now;
    for (const auto& [key, value] : like) now[key] = engine::Prefs::Instance().GetInt(key);
    return now;
  }

  // Kills `operation` after each of its writes, then after its end; returns how many writes it
  // made. Every kill inside it must leave `before`, the kill after it `after`.
  int ExpectAllOrNothing(const Values& before, const Values& after, const std::function<void()>& operation) {
    int writes = 0;
    for (int killAfter = 1; killAfter < 10; ++killAfter) {
      SCOPED_TRACE("killed after write " + std::to_string(killAfter));
      Seed(before);
      const KillOutcome outcome = RunKilledAfterWrite(dir_, killAfter, operation);
      if (outcome == KillOutcome::Returned) break;
      EXPECT_EQ(outcome, KillOutcome::Killed);
      if (outcome != KillOutcome::Killed) return writes;
      writes = killAfter;
      EXPECT_EQ(Read(before), before) << "a kill inside the operation kept part of it";
    }
    SCOPED_TRACE("killed after the operation returned");
    Seed(before);
    EXPECT_EQ(RunKilledAfterWrite(dir_, 0, operation), KillOutcome::Killed);
    EXPECT_EQ(Read(after), after) << "the finished operation was not all kept";
    return writes;
  }

  std::filesystem::path dir_;
};

TEST_F(EconomyKillTest, AShopBuyKeepsBothThePaymentAndTheLevelOrNeither) {
  ShopManager* shop = ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  const Values before = {{"FishCoins", 1000}, {"FishRodUpgradeIndex", 0}};
  const Values after = {{"FishCoins", 700}, {"FishRodUpgradeIndex", 1}};  // the second rod costs 300
  auto buy = [] {
    ShopManager* s = ShopManager::Instance();
    s->BuyRodUpgrade(s->GetNextCurrentRodUpgrade());
  };
  EXPECT_EQ(ExpectAllOrNothing(before, after, buy), 2) << "coins, then the level";

  // The same two writes one by one, as they were made before: the kill point lies between them.
  Seed(before);
  ASSERT_EQ(RunKilledAfterWrite(dir_, 1,
                                [] {
                                  BrawnManager::Instance().DelCoins(300);
                                  BrawnManager::Instance().UpgradeRodLevel();
                                }),
            KillOutcome::Killed);
  EXPECT_EQ(Read(before), (Values{{"FishCoins", 700}, {"FishRodUpgradeIndex", 0}}));
}

TEST_F(EconomyKillTest, TheStarterPackKeepsItsCoinsStaminaAndClaimTogetherOrNone) {
  const Values before = {{"FishCoins", 40}, {"FishBrawns", 3}, {"FishPackGetState", 0}};
  const Values after = {{"FishCoins", 2040}, {"FishBrawns", 23}, {"FishPackGetState", 1}};
  EXPECT_EQ(ExpectAllOrNothing(before, after, [] { PackPanel::GrantPack(engine::Sprite{}); }), 3)
      << "coins, stamina, then the claim";
}

// Another process holds the profile file: the purchase and the pack cannot be saved, so nothing
// is paid, raised, equipped or granted, and the player is told the pack failed.
TEST_F(EconomyKillTest, WhenTheProfileCannotBeSavedNothingIsPaidRaisedEquippedOrGranted) {
  Seed({{"FishCoins", 5000}, {"FishBrawns", 3}});
  PlayerStats* stats = engine::World::Instance().CreateGameObject("PlayerStats")->AddComponent<PlayerStats>();
  Frame();
  ASSERT_EQ(stats->currentRod, Records::Load<RodItem>("Records/Rods/Rod1"));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / engine::kProfileFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::size_t mark = Mark();
  ShopManager* shop = ShopManager::Instance();
  shop->BuyRodUpgrade(shop->GetNextCurrentRodUpgrade());
  PackPanel::GrantPack(engine::Sprite{});
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(stats->currentRod, Records::Load<RodItem>("Records/Rods/Rod1"));
  EXPECT_TRUE(log.Contains("the rod upgrade could not be saved"));
  EXPECT_TRUE(log.Contains("the starter pack could not be saved"));
  EXPECT_EQ(CountSent("ADShowAlert", "Failed to obtain Package!", mark), 1);
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr) << "no notice of a pack that was not granted";
  EXPECT_EQ(Read({{"FishCoins", 0}, {"FishRodUpgradeIndex", 0}, {"FishBrawns", 0}, {"FishPackGetState", 0}}),
            (Values{{"FishCoins", 5000}, {"FishRodUpgradeIndex", 0}, {"FishBrawns", 3}, {"FishPackGetState", 0}}));
  EXPECT_EQ(BrawnManager::Instance().Coins(), 5000);

  // Free again, the same buy goes through.
  shop->BuyRodUpgrade(shop->GetNextCurrentRodUpgrade());
  EXPECT_EQ(stats->currentRod, Records::Load<RodItem>("Records/Rods/Rod2"));
  EXPECT_EQ(BrawnManager::Instance().Coins(), 4700);
}

}  // namespace
}  // namespace deckhand
