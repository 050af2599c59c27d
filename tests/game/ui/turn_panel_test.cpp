// The prize wheel on the real loop: where spins end and what they pay, the price, the buttons
// during a spin, the five-spin run that waits for each notice, and the wheel's entry on the board.
#include <csignal>
#include <filesystem>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "core/brawn_manager.h"
#include "engine/prefs/prefs.h"
#include "tests/game/ui/bonus_fixture.h"
#include "ui/panels/bonus_panel.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/turn_panel.h"

namespace deckhand {
namespace {

// Plays the prize wheel in simulated time and checks each payout against the sector the wheel
// reports in dwId. A spin is paid for by 500 coins or by a video worth five spins, runs for four
// seconds, pays, and opens a notice; acknowledging the notice wakes the buttons or starts the next
// spin of a run. Spins bought but not yet paid out are counted in the preferences, and an opened
// wheel plays them without a tap. Each test therefore has to alternate SpinOut and Acknowledge in
// that order.
class TurnPanelTest : public testing::BonusFixture {
 protected:
  // True only when all three buttons respond. A false result does not say which one rests, so the
  // test of the resting buttons checks each by itself.
  static bool Interactable(TurnPanel& p) {
    return p.adDrawBtn->interactable && p.coinDrawBtn->interactable && p.closeBtn->interactable;
  }
  // Runs the spin to its end (4 s and a few frames).
  static void SpinOut() { Seconds(TurnPanel::kSpinSeconds + 0.1f); }
};

TEST_F(TurnPanelTest, EverySpinEndsOnItsSectorAtAMultipleOf45AndPaysThatSector) {
  TurnPanel* p = Open<TurnPanel>();
  std::set<int> seen;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeding before each spin makes the 40 results repeatable, and a failure's trace names the
    // seed to replay.
    engine::Random::Seed(seed);
    // Exactly the price, so the balance falls to 0 and whatever is there after the spin is the
    // prize alone.
    profile().SetCoins(500);
    std::int32_t brawns = profile().Brawns();
    Tap(*p->coinDrawBtn);
    ASSERT_EQ(profile().Coins(), 0) << "the price is taken at once";
    SpinOut();
    const TurnPanel::Sector* s = TurnPanel::SectorOf(p->dwId);
    ASSERT_NE(s, nullptr);
    seen.insert(p->dwId);
    float angle = p->WheelAngle();
    // Sector 1 stops at 0 degrees, sector 2 at 45 and sector 7 at 270. Multiples of 45 are exact
    // in a float, so no wider tolerance is needed.
    EXPECT_FLOAT_EQ(angle, 45.0f * static_cast<float>(p->dwId - 1));
    EXPECT_GE(angle, 0);
    EXPECT_LE(angle, 270);
    // Kind 1 pays coins and kind 2 pays brawns; both balances are checked, so a prize paid into
    // the wrong one fails.
    EXPECT_EQ(profile().Coins(), s->kind == 1 ? s->amount : 0);
    EXPECT_EQ(profile().Brawns(), brawns + (s->kind == 2 ? s->amount : 0));
    EXPECT_EQ(NoticeText(), std::to_string(s->amount));
    // Needed before the next pass: the buttons rest until the notice is acknowledged, and a tap on
    // them would buy nothing.
    ASSERT_TRUE(Acknowledge());
  }
  EXPECT_EQ(seen.count(8), 0u) << "sector 8 never comes up";
  // Keeps a wheel that stops on the same few sectors from passing the checks above.
  EXPECT_GE(seen.size(), 5u);
}

TEST_F(TurnPanelTest, TheDrawNeverPicksSectorEight) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(TurnPanel::GetDwId());
  // Equality works both ways: 8 must never appear, and each of 1 to 7 must appear at least once.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TurnPanelTest, ASpinCostsExactlyTheBalanceOf500AndTooFewCoinsOpenTheFreeCoins) {
  struct Case {
    std::int32_t coins;
    bool spins;
  };
  // The two sides of the price: 499 is refused and left untouched, 500 is spent down to 0.
  for (const Case& c : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE(c.coins);
    TurnPanel* p = Open<TurnPanel>();
    EXPECT_EQ(p->price->text, "X500");
    profile().SetCoins(c.coins);
    Tap(*p->coinDrawBtn);
    Seconds(1);
    EXPECT_EQ(profile().Coins(), c.spins ? 0 : c.coins);
    EXPECT_EQ(p->WheelAngle() != 0.0f, c.spins) << "the wheel turns only for a paid spin";
    EXPECT_EQ(ui().FindPanel("GetCoinsPanel") != nullptr, !c.spins);
    SpinOut();
    // The result is not checked, because the refused case has no notice to acknowledge.
    Acknowledge();
    ui().HidePanel<GetCoinsPanel>();
    Close<TurnPanel>();
  }
}

TEST_F(TurnPanelTest, TheButtonsRestDuringTheFourSecondSpinAndWakeWhenItsNoticeIsAcknowledged) {
  TurnPanel* p = Open<TurnPanel>();
  profile().SetCoins(500);
  Tap(*p->coinDrawBtn);
  Seconds(1);
  EXPECT_FALSE(p->adDrawBtn->interactable);
  EXPECT_FALSE(p->coinDrawBtn->interactable);
  EXPECT_FALSE(p->closeBtn->interactable);
  // With the second above this makes 3.8 s, just short of the end, so a spin that stops early is
  // caught by its notice.
  Seconds(2.8f);
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr) << "the spin lasts 4 s";
  SpinOut();
  EXPECT_FALSE(Interactable(*p)) << "still resting while the notice is open";
  ASSERT_TRUE(Acknowledge());
  EXPECT_TRUE(Interactable(*p));
  EXPECT_FALSE(p->Drawflag);
}

TEST_F(TurnPanelTest, AWatchedVideoGivesFiveSpinsEachWaitingForItsNotice) {
  TurnPanel* p = Open<TurnPanel>();
  std::size_t mark = Mark();
  Tap(*p->adDrawBtn);
  EXPECT_EQ(CountSent("TestADShowVideo", "Draws", mark), 1);
  Deliver("callMsg", "ok");
  EXPECT_TRUE(p->isFiveDraw);
  std::int32_t coins = 0, brawns = profile().Brawns();
  for (int spin = 1; spin <= 5; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    // No tap is needed: the video's answer starts the first spin, and each acknowledgement starts
    // the next.
    SpinOut();
    const TurnPanel::Sector* s = TurnPanel::SectorOf(p->dwId);
    ASSERT_NE(s, nullptr);
    (s->kind == 1 ? coins : brawns) += s->amount;
    EXPECT_EQ(profile().Coins(), coins);
    EXPECT_EQ(profile().Brawns(), brawns);
    // Left unacknowledged, the notice holds the run: the wheel stays where it stopped.
    float stopped = p->WheelAngle();
    // Longer than a whole spin, so a run that did not wait for the notice would have turned the
    // wheel and paid again by now.
    Seconds(6);
    EXPECT_FLOAT_EQ(p->WheelAngle(), stopped);
    EXPECT_EQ(profile().Coins(), coins);
    // This line is logged when the run ends, so it must be absent even after the fifth spin until
    // that spin's notice is acknowledged.
    EXPECT_FALSE(log.Contains("结束抽奖"));
    ASSERT_TRUE(Acknowledge());
  }
  Seconds(1);
  EXPECT_TRUE(log.Contains("结束抽奖"));
  EXPECT_FALSE(p->isFiveDraw);
  SpinOut();
  EXPECT_EQ(profile().Coins(), coins) << "no sixth spin";
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr);
}

// A video's five spins are the player's however the run ends: the wheel closed (or its scene
// gone) between spins keeps the rest owed in the profile, and the wheel opened again plays them.
TEST_F(TurnPanelTest, AWheelClosedDuringAVideosRunPlaysTheRestWhenItOpensAgain) {
  TurnPanel* p = Open<TurnPanel>();
  Tap(*p->adDrawBtn);
  Deliver("callMsg", "ok");
  // All five are recorded as soon as the video is answered, before any has been played.
  EXPECT_EQ(TurnPanel::SpinsOwed(), 5);
  std::int32_t coins = 0, brawns = profile().Brawns();
  // Adds the sector the wheel stopped on to the expected totals. An ASSERT in here leaves only the
  // lambda, not the test.
  auto paid = [&](const TurnPanel& wheel) {
    const TurnPanel::Sector* s = TurnPanel::SectorOf(wheel.dwId);
    ASSERT_NE(s, nullptr);
    (s->kind == 1 ? coins : brawns) += s->amount;
  };
  for (int spin = 1; spin <= 2; ++spin) {
    SpinOut();
    paid(*p);
    ASSERT_TRUE(Acknowledge());
  }
  // A spin leaves the count when it pays, not when it starts: two are paid, so 5 - 2 = 3, with the
  // third already turning.
  EXPECT_EQ(TurnPanel::SpinsOwed(), 3);
  Close<TurnPanel>();  // the third spin is under way
  SpinOut();
  EXPECT_EQ(profile().Coins(), coins) << "a closed wheel pays nothing more by itself";
  EXPECT_EQ(TurnPanel::SpinsOwed(), 3) << "the spins not paid are kept";

  // The pointer is replaced because the first wheel was closed. Opening alone resumes the run, so
  // the loop goes on at spin 3 without a tap.
  p = Open<TurnPanel>();
  for (int spin = 3; spin <= 5; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    SpinOut();
    paid(*p);
    ASSERT_TRUE(Acknowledge());
  }
  Seconds(1);
  EXPECT_TRUE(log.Contains("结束抽奖"));
  EXPECT_EQ(profile().Coins(), coins);
  EXPECT_EQ(profile().Brawns(), brawns);
  EXPECT_EQ(TurnPanel::SpinsOwed(), 0);
  // At zero the key is removed instead of being stored as 0.
  EXPECT_FALSE(engine::Prefs::Instance().HasKey(TurnPanel::kSpinsOwedKey)) << "nothing left in the profile";
  SpinOut();
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr) << "no sixth spin";
}

// A coin spin takes its price at once and pays 4 s later: a kill in between leaves the spin owed
// with the price, so the next launch's wheel spins it; neither is lost.
TEST_F(TurnPanelTest, AKillDuringACoinSpinLeavesTheSpinOwedAndTheNextWheelPaysIt) {
  // The process id keeps test runs going on at the same time out of each other's profile; the
  // removal below clears what an earlier run may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("deckhand-wheel-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // The spin runs in a child process, so that it can be killed for real while the parent lives on
  // to read what reached the disk.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs::Open(dir);
    // Must follow Open: the profile object is dropped so that the next use builds it on the store
    // just opened.
    BrawnManager::Reset();
    profile().SetCoins(500);
    TurnPanel* wheel = Open<TurnPanel>();
    Tap(*wheel->coinDrawBtn);
    Seconds(1);
    // SIGKILL cannot be caught and runs no cleanup, so the parent finds only what was saved before
    // this point, one second into the spin.
    raise(SIGKILL);
    // Should the signal fail, this ends the child without going on into the parent's half of the
    // test, and the WIFSIGNALED check then fails.
    _exit(1);
  }
  int status = 0;
  // The child must be gone before the parent opens the same directory.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  engine::Prefs::Open(dir);
  BrawnManager::Reset();
  EXPECT_EQ(profile().Coins(), 0) << "the price was taken";
  EXPECT_EQ(TurnPanel::SpinsOwed(), 1) << "and the spin it bought is owed";
  const std::int32_t brawns = profile().Brawns();
  // The balance is 0 and nothing is tapped, so the spin that follows can only be the owed one.
  TurnPanel* p = Open<TurnPanel>();
  SpinOut();
  const TurnPanel::Sector* s = TurnPanel::SectorOf(p->dwId);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(profile().Coins(), s->kind == 1 ? s->amount : 0);
  EXPECT_EQ(profile().Brawns(), brawns + (s->kind == 2 ? s->amount : 0));
  EXPECT_EQ(TurnPanel::SpinsOwed(), 0);
  ASSERT_TRUE(Acknowledge());
  EXPECT_TRUE(Interactable(*p));
  // The store lets go of the directory before it is deleted.
  engine::Prefs::Reset();
  std::filesystem::remove_all(dir);
}

TEST_F(TurnPanelTest, AnUnwatchedVideoSpinsNothing) {
  LanguageManager::mLanguage = Language::Chinese;
  TurnPanel* p = Open<TurnPanel>();
  std::size_t mark = Mark();
  Tap(*p->adDrawBtn);
  Deliver("callFail", "closed");
  EXPECT_EQ(CountSent("ADShowAlert", "抽奖失败!", mark), 1);
  // Waits as long as a real spin would take, so one started by mistake would have moved the wheel
  // and opened a notice.
  SpinOut();
  EXPECT_EQ(p->WheelAngle(), 0.0f);
  EXPECT_FALSE(p->isFiveDraw);
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr);
}

TEST_F(TurnPanelTest, TheBoardsWheelEntryIsHiddenOnTheOppoChannels) {
  struct Case {
    const char* channel;
    bool shown;
  };
  for (const Case& c : {Case{"oppo", false}, Case{"oppo_rpk", false}, Case{"test", true}}) {
    SCOPED_TRACE(c.channel);
    BonusPanel* board = Open<BonusPanel>();
    // The board is already open when the channel's name arrives, so the entry is shown or hidden
    // by the answer. The sign-in button stays in every case.
    AnswerChannels(std::string("{\"channelName\":\"") + c.channel + "\"}");
    EXPECT_EQ(board->turnBtn->gameObject().activeSelf(), c.shown);
    EXPECT_TRUE(board->signBtn->gameObject().activeSelf());
    // Closed so that the next case opens the board again and asks for the channel anew.
    Close<BonusPanel>();
  }
}

}  // namespace
}  // namespace deckhand
