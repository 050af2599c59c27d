// The profile: lazy reads, write-through, the capped and uncapped adds, and the pack flag.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "core/brawn_manager.h"
#include "engine/core/process_reset.h"
#include "engine/prefs/prefs.h"

using deckhand::BrawnManager;

namespace {

// Drives the profile object and compares what it answers with the key-value store beneath it. A
// change made through the profile must be readable under its store key straight away, and a value
// written straight into the store shows up only where the profile has nothing cached. The fixture
// resets the process state before and after every test, so each starts with an empty store and no
// cached values. The later tests push counts to the ends of their range, roll a batch back, and
// kill a child process just after a write.
class BrawnManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetForTests(); }
  void TearDown() override { engine::ResetForTests(); }
  engine::KeyValueStore& store() { return engine::Prefs::Instance(); }
};

TEST_F(BrawnManagerTest, FreshInstallReadsZeroEverywhere) {
  BrawnManager& p = BrawnManager::Instance();
  EXPECT_EQ(p.Coins(), 0);
  EXPECT_EQ(p.Brawns(), 0);
  EXPECT_EQ(p.Levels(), 0);
  EXPECT_EQ(p.KnifeLevel(), 0);
  EXPECT_EQ(p.RodLevel(), 0);
  EXPECT_EQ(p.HookLevel(), 0);
  EXPECT_FALSE(p.IsGetPack());
  EXPECT_EQ(p.MusicValue(), 0.0f);
  EXPECT_EQ(p.SoundValue(), 0.0f);
}

TEST_F(BrawnManagerTest, EveryChangeIsInTheStoreAtOnce) {
  BrawnManager& p = BrawnManager::Instance();
  p.AddCoins(250);
  p.DelCoins(300);  // no lower bound: callers check first
  EXPECT_EQ(store().GetInt("FishCoins"), -50);
  p.SetBrawns(5);
  p.AddBrawns(10);
  EXPECT_EQ(store().GetInt("FishBrawns"), 15);
  p.NextLevel();
  p.UpgradeHookLevel();
  p.UpgradeRodLevel();
  p.UpgradeRodLevel();
  p.UpgradeKnifeLevel();
  EXPECT_EQ(store().GetInt("FishLevels"), 1);
  EXPECT_EQ(store().GetInt("FishHookUpgradeIndex"), 1);
  EXPECT_EQ(store().GetInt("FishRodUpgradeIndex"), 2);
  EXPECT_EQ(store().GetInt("FishKnifeUpgradeIndex"), 1);
  p.SetGetBrawnsTime("12/23/2026 4:09:42 AM");
  EXPECT_EQ(store().GetString("FishBrawnsTime"), "12/23/2026 4:09:42 AM");
  p.SetMusicValue(1.0f);
  p.ChangeMusicValue(-1);
  EXPECT_EQ(store().GetFloat("GameMusicValue"), 0.0f);
}

// The maximum is 10, and an add that would pass it is dropped whole, not trimmed: 5 + 6 stays 5,
// while 5 + 5 reaches 10. It is the sum that is tested, not the start, so 12 with -3 is accepted
// and gives 9.
struct CappedAdd {
  int stamina, add, expected;
};

TEST_F(BrawnManagerTest, AddBrawnByTimeFillsOnlyWithinTheMaximum) {
  for (CappedAdd c : {CappedAdd{5, 6, 5}, CappedAdd{5, 5, 10}, CappedAdd{0, 10, 10}, CappedAdd{10, 1, 10},
                      CappedAdd{12, -3, 9}}) {
    // The reference is taken again after each Reset, so no case works through an instance from the
    // case before.
    BrawnManager::Reset();
    BrawnManager& p = BrawnManager::Instance();
    p.SetBrawns(c.stamina);
    p.AddBrawnByTime(c.add);
    EXPECT_EQ(p.Brawns(), c.expected) << c.stamina << " + " << c.add;
    EXPECT_EQ(store().GetInt("FishBrawns"), c.expected);
  }
}

TEST_F(BrawnManagerTest, NotLoadedMarksAreReadAgainFromTheStore) {
  BrawnManager& p = BrawnManager::Instance();
  EXPECT_EQ(p.Coins(), 0);
  store().SetInt("FishCoins", 70);  // written by another instance of the profile
  EXPECT_EQ(p.Coins(), 70) << "a cached 0 is a not-loaded mark";
  store().SetInt("FishCoins", 90);
  EXPECT_EQ(p.Coins(), 70) << "a loaded balance is served from the cache";
  store().SetFloat("GameSoundValue", 0.25f);
  EXPECT_EQ(p.SoundValue(), 0.25f) << "volumes are read from the store every time";
}

// A stored count at the end of its range stays there: a reward on top of the most coins a
// balance holds is no debt, and a count of levels or upgrades at the top does not wrap.
TEST_F(BrawnManagerTest, CountsHoldAtTheEndsOfTheirRange) {
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* key;
    std::int32_t stored;
    std::function<void(BrawnManager&)> change;
    std::int32_t expected;
  };
  // 2147483600 + 500 would pass the top by 453, so it holds there. Taking away kBottom means
  // adding 2147483648, a number that 32 bits cannot hold, so negating the argument first would
  // overflow. AddBrawnByTime(kTop) on 5 must be seen as over the maximum; a wrapped, negative sum
  // would look as if it fitted.
  const Case cases[] = {
      {"FishCoins", 2147483600, [](BrawnManager& p) { p.AddCoins(500); }, kTop},
      {"FishCoins", kBottom + 100, [](BrawnManager& p) { p.DelCoins(500); }, kBottom},
      {"FishCoins", 100, [](BrawnManager& p) { p.DelCoins(kBottom); }, kTop},
      {"FishBrawns", kTop - 1, [](BrawnManager& p) { p.AddBrawns(4); }, kTop},
      {"FishBrawns", 5, [](BrawnManager& p) { p.AddBrawnByTime(kTop); }, 5},
      {"FishLevels", kTop, [](BrawnManager& p) { p.NextLevel(); }, kTop},
      {"FishKnifeUpgradeIndex", kTop, [](BrawnManager& p) { p.UpgradeKnifeLevel(); }, kTop},
      {"FishRodUpgradeIndex", kTop, [](BrawnManager& p) { p.UpgradeRodLevel(); }, kTop},
      {"FishHookUpgradeIndex", kTop, [](BrawnManager& p) { p.UpgradeHookLevel(); }, kTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.stored));
    // The store is filled after the reset and before the profile is first used, so the change
    // starts from the stored number and not from a cached one.
    engine::ResetForTests();
    store().SetInt(c.key, c.stored);
    c.change(BrawnManager::Instance());
    EXPECT_EQ(store().GetInt(c.key), c.expected);
  }
}

TEST_F(BrawnManagerTest, PackIsTakenOnlyForExactlyOne) {
  BrawnManager& p = BrawnManager::Instance();
  // 2 and -1 are in the list to show that the flag is compared with 1 and not merely with zero.
  for (int stored : {0, 2, -1, 1}) {
    store().SetInt("FishPackGetState", stored);
    EXPECT_EQ(p.IsGetPack(), stored == 1) << stored;
  }
  store().SetInt("FishPackGetState", 0);
  p.GetPack();
  EXPECT_TRUE(p.IsGetPack());
}

// SIGKILL cannot be caught, so the child runs no destructor and no exit handler. The coins can
// only be there afterwards if AddCoins itself had already handed them to the store.
TEST_F(BrawnManagerTest, AKillRightAfterAddCoinsKeepsTheBalance) {
  auto dir = std::filesystem::temp_directory_path() / ("deckhand-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs::Open(dir);
    BrawnManager::Instance().AddCoins(1234);
    raise(SIGKILL);
    // Not reached unless raise fails. _exit skips the exit handlers copied from the parent, and a
    // normal exit makes the WIFSIGNALED check fail.
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  engine::Prefs::Open(dir);
  // The profile is dropped only after the store is opened on the child's folder, so the balance is
  // read from what the child left.
  BrawnManager::Reset();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 1234);
  engine::Prefs::Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A rolled-back batch leaves no trace in the cache either: the next read is what is stored.
TEST_F(BrawnManagerTest, AFailedBatchLeavesTheCacheAsTheStore) {
  BrawnManager& p = BrawnManager::Instance();
  p.SetCoins(1000);
  p.SetRodLevel(2);
  // Starts at a number no balance here takes, so 700 and 1000 can only have come from the event.
  int shown = -1;  // what a coin counter would show
  auto id = BrawnManager::coinsChanged.Subscribe([&](std::int32_t coins) { shown = coins; });
  EXPECT_FALSE(p.Batch([&] {
    p.DelCoins(300);
    EXPECT_EQ(shown, 700);
    p.UpgradeRodLevel();
    // The store refuses NaN, and this one refusal fails the whole batch: the coins and the rod
    // level written before it go back to 1000 and 2.
    store().SetFloat("poison", std::nanf(""));
  }));
  // The event is static and the listener refers to a local variable, so it must be taken off
  // before the test ends.
  BrawnManager::coinsChanged.Unsubscribe(id);
  EXPECT_EQ(shown, 1000) << "the views are told the balance is back";
  EXPECT_EQ(p.Coins(), 1000);
  EXPECT_EQ(p.RodLevel(), 2);
  EXPECT_THROW(p.Batch([&] {
    p.AddCoins(5);
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  EXPECT_EQ(p.Coins(), 1000);

  // The same two changes without the bad value go through, 1000 - 300 = 700 and 2 + 1 = 3, so
  // neither failed batch blocks a later one.
  EXPECT_TRUE(p.Batch([&] {
    p.DelCoins(300);
    p.UpgradeRodLevel();
  }));
  EXPECT_EQ(store().GetInt("FishCoins"), 700);
  EXPECT_EQ(store().GetInt("FishRodUpgradeIndex"), 3);
}

}  // namespace
