// The sign-in card on a set wall clock: which day today is on the card, what signing and making
// up pay, the new card after the seventh day, a clock set back, the stored date's forms, ids off
// the card, and the badges that say today is still open.
#include <optional>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/game/ui/bonus_fixture.h"
#include "ui/panels/bonus_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/sign_panel.h"
#include "ui/sign_badge.h"

namespace deckhand {
namespace {

using Records = std::vector<int>;

// Each test puts a card in the key-value store, sets the wall clock, opens the panel and then
// compares the panel's records, the store, the coins and the messages to the host. Store and clock
// have to be set before Open, because the panel works out its day and records from them as it
// opens. A record of 2 is a signed day, 1 a day that is still locked, and 0 a day that is open
// today or was missed. Sign and BuSign take day ids from 1, while diffDay, the records and the
// store keys count from 0.
class SignPanelTest : public testing::BonusFixture {
 protected:
  static engine::KeyValueStore& store() { return engine::Prefs::Instance(); }
  // A card begun on `checkDay` with these stored records.
  static void StoreCard(int count, const std::string& checkDay, const Records& records) {
    store().SetInt("checkDayCount", count);
    store().SetString("checkDay", checkDay);
    // Writes just the records it is given: a shorter list would leave older entries in the store,
    // so callers pass all seven.
    for (size_t i = 0; i < records.size(); ++i) store().SetInt("CheckInRecord" + std::to_string(i), records[i]);
  }
  // Reads past the panel, straight from the store. The two can differ: with the clock set back the
  // panel holds 1 where the store still has 0.
  static Records StoredRecords() {
    Records out;
    for (int i = 0; i < 7; ++i) out.push_back(store().GetInt("CheckInRecord" + std::to_string(i)));
    return out;
  }
  static engine::GameObject& Day(SignPanel& p, int i) { return *p.checkInButtons[static_cast<size_t>(i)]; }
  // A child that is not found counts as not shown. activeSelf looks at the child's own switch and
  // ignores hidden parents.
  static bool Shown(SignPanel& p, int day, const std::string& child) {
    engine::Transform* t = Day(p, day).transform().Find(child);
    return t && t->gameObject().activeSelf();
  }
  // Taps today's sign-in button, as the player would.
  void TapSign(SignPanel& p) {
    engine::Button* b = ButtonIn(Day(p, p.diffDay), "SignBtn");
    // A failed ASSERT leaves this helper only; the calling test goes on after it.
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << "today's sign-in button shows";
    Tap(*b);
  }
};

TEST_F(SignPanelTest, TodaysDayOnTheCardAndWhatSigningItPays) {
  struct Case {
    const char* name;
    int count;
    const char* checkDay;
    Records stored;
    const char* today;
    int diffDay;
    Records shown;  // the records after the card is read
    int coins;      // what signing today pays
    const char* checkDayAfter;
  };
  // The day index is the days since checkDay modulo 7, and a new card begins on a whole multiple
  // of 7 days. From 2026-12-25 to 2027-01-19 are 25 days, 3 * 7 + 4, so the index is 4 and the
  // card's first day is 21 days on, 2027-01-15.
  const Case cases[] = {
      {"fresh store", 0, "", {0, 0, 0, 0, 0, 0, 0}, "2026-12-25 09:00", 0, {0, 1, 1, 1, 1, 1, 1}, 200, "2026-12-25"},
      {"next calendar day, an hour later", 1, "2026-12-25", {2, 0, 0, 0, 0, 0, 0}, "2026-12-26 00:30", 1,
       {2, 0, 1, 1, 1, 1, 1}, 400, "2026-12-25"},
      {"day 3 after signing only day 0", 1, "2026-12-25", {2, 0, 0, 0, 0, 0, 0}, "2026-12-28 18:00", 3,
       {2, 0, 0, 0, 1, 1, 1}, 700, "2026-12-25"},
      {"day 3 as a sign-in on day 0 stored it", 1, "2026-12-25", {2, 1, 1, 1, 1, 1, 1}, "2026-12-28 18:00", 3,
       {2, 0, 0, 0, 1, 1, 1}, 700, "2026-12-25"},
      {"the last day", 6, "2026-12-25", {2, 2, 2, 2, 2, 2, 0}, "2026-12-31 12:00", 6, {2, 2, 2, 2, 2, 2, 0}, 5000,
       "2026-12-25"},
      {"the day after the last: a new card", 7, "2026-12-25", {2, 2, 2, 2, 2, 2, 2}, "2027-01-01 08:00", 0,
       {0, 1, 1, 1, 1, 1, 1}, 200, "2027-01-01"},
      {"a new card found on its third day", 3, "2026-12-25", {2, 0, 2, 0, 0, 2, 0}, "2027-01-03 08:00", 2,
       {0, 0, 0, 1, 1, 1, 1}, 600, "2027-01-01"},
      {"three cards later", 7, "2026-12-25", {2, 2, 2, 2, 2, 2, 2}, "2027-01-19 08:00", 4, {0, 0, 0, 0, 0, 1, 1},
       900, "2027-01-15"},
      {"the short date text of an older profile", 1, "12/25/2026", {2, 0, 0, 0, 0, 0, 0}, "2026-12-27 08:00", 2,
       {2, 0, 0, 1, 1, 1, 1}, 600, "12/25/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    StoreCard(c.count, c.checkDay, c.stored);
    // Starting from zero makes the balance after signing the day's pay itself: 200, 400, 600, 700
    // and 900 for indices 0 to 4, and 5000 for index 6.
    profile().SetCoins(0);
    SetClock(c.today);
    SignPanel* p = Open<SignPanel>();
    EXPECT_EQ(p->diffDay, c.diffDay);
    // Within one card, reading keeps the 2s and works out the rest from today's index. Both {2, 0,
    // 0, 0, 0, 0, 0} and {2, 1, 1, 1, 1, 1, 1} read as {2, 0, 0, 0, 1, 1, 1} on index 3. A new
    // card drops the old 2s too.
    EXPECT_EQ(p->checkInRecords, c.shown);
    // In these cases one of the four children shows per day. For {2, 0, 0, 0, 1, 1, 1} on index 3,
    // day 0 is signed, 1 and 2 offer the make-up, 3 the sign-in, and 4 to 6 are locked.
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE("day index " + std::to_string(i));
      int entry = c.shown[static_cast<size_t>(i)];
      EXPECT_EQ(Shown(*p, i, "SignBtn"), i == c.diffDay && entry != 2);
      EXPECT_EQ(Shown(*p, i, "Locked"), entry == 1 && i != c.diffDay);
      EXPECT_EQ(Shown(*p, i, "Signed"), entry == 2);
      EXPECT_EQ(Shown(*p, i, "MakeUpBtn"), entry == 0 && i < c.diffDay);
    }
    TapSign(*p);
    EXPECT_EQ(profile().Coins(), c.coins);
    // The count runs on across cards: a store with 7 ends at 8 although a new card has begun.
    EXPECT_EQ(store().GetInt("checkDayCount"), c.count + 1);
    // This is the card's first day, not the day of the last sign-in, so it changes only when a new
    // card begins. An older text form is left as it was.
    EXPECT_EQ(store().GetString("checkDay"), c.checkDayAfter);
    EXPECT_EQ(store().GetInt("CheckInRecord" + std::to_string(c.diffDay)), 2);
    EXPECT_TRUE(Shown(*p, c.diffDay, "Signed"));
    EXPECT_FALSE(Shown(*p, c.diffDay, "SignBtn"));
    EXPECT_EQ(NoticeText(), std::to_string(c.coins));
    EXPECT_TRUE(Acknowledge());
    Close<SignPanel>();
  }
}

TEST_F(SignPanelTest, ASecondSignInTheSameDayPaysNothing) {
  struct Case {
    const char* name;
    const char* today;  // the card begins (or began) on 2026-12-25
    int count;
    const char* alert;  // day 0 refuses with an alert, later days with a log line only
    const char* logLine;
  };
  const Case cases[] = {
      {"day 0", "2026-12-25 21:00", 0, "Signed in!", nullptr},
      {"day 1", "2026-12-26 21:00", 1, nullptr, "今日已签到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    // The day 0 case leaves the store empty, so opening the panel begins the card.
    if (c.count > 0) StoreCard(c.count, "2026-12-25", {2, 0, 0, 0, 0, 0, 0});
    profile().SetCoins(0);
    SetClock(c.today);
    SignPanel* p = Open<SignPanel>();
    TapSign(*p);
    ASSERT_TRUE(Acknowledge());
    std::int32_t paid = profile().Coins();
    ASSERT_GT(paid, 0);
    std::size_t mark = Mark();
    log.Clear();
    // Called directly because the sign-in button is hidden once the day is signed. The + 1 turns
    // the index into a day id.
    p->Sign(p->diffDay + 1);
    EXPECT_EQ(profile().Coins(), paid);
    EXPECT_EQ(store().GetInt("checkDayCount"), c.count + 1);
    if (c.alert) {
      EXPECT_EQ(CountSent("ADShowAlert", c.alert, mark), 1);
    }
    if (c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine));
      EXPECT_EQ(CountSentNamed("ADShowAlert", mark), 0);
    }
    // Gives a notice time to open before its absence is checked.
    Seconds(1);
    EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr) << "no notice for nothing";
    Close<SignPanel>();
  }
}

TEST_F(SignPanelTest, AClockSetBackCountsAsDayZeroSignedAndChangesNothingStored) {
  StoreCard(3, "2026-12-25", {2, 2, 0, 2, 0, 0, 0});
  SetClock("2026-12-20 10:00");
  SignPanel* p = Open<SignPanel>();
  EXPECT_EQ(p->diffDay, 0);
  // Signed entries stay 2 and the others read as locked, in the panel's copy only; the store is
  // compared further down.
  EXPECT_EQ(p->checkInRecords, (Records{2, 2, 1, 2, 1, 1, 1}));
  std::size_t mark = Mark();
  p->Sign(1);
  // Id 3 is index 2, which is not signed, yet it gets the same alert as the signed id 1: before
  // the card's first day no id can be signed.
  p->Sign(3);
  EXPECT_EQ(profile().Coins(), 0);
  EXPECT_EQ(CountSent("ADShowAlert", "Signed in!", mark), 2);
  EXPECT_EQ(store().GetString("checkDay"), "2026-12-25");
  EXPECT_EQ(store().GetInt("checkDayCount"), 3);
  EXPECT_EQ(StoredRecords(), (Records{2, 2, 0, 2, 0, 0, 0}));
  EXPECT_FALSE(SignPanel::TodayOpen());
}

TEST_F(SignPanelTest, AMadeUpDayPaysItsOwnCoinsForAWatchedVideoOnly) {
  struct Case {
    const char* name;
    int id;
    const char* answer;
    int coins;
  };
  // The pay follows the day made up, not today: on index 3, id 2 pays 400. Id 7 is index 6, still
  // ahead of today, and pays its 5000 as well.
  const Case cases[] = {
      {"day 7 watched", 7, "callMsg", 5000},
      {"day 2 watched", 2, "callMsg", 400},
      {"day 2 skipped", 2, "callFail", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    StoreCard(1, "2026-12-25", {2, 0, 0, 0, 0, 0, 0});
    profile().SetCoins(0);
    SetClock("2026-12-28 10:00");  // day 3
    SignPanel* p = Open<SignPanel>();
    std::size_t mark = Mark();
    p->BuSign(c.id);
    EXPECT_EQ(CountSent("TestADShowVideo", "sign", mark), 1);
    // The answer decides the outcome: callMsg marks the day and pays, callFail leaves the record
    // at 0 and brings the alert.
    Deliver(c.answer, "ok");
    EXPECT_EQ(profile().Coins(), c.coins);
    bool paid = c.coins > 0;
    EXPECT_EQ(store().GetInt("CheckInRecord" + std::to_string(c.id - 1)), paid ? 2 : 0);
    EXPECT_EQ(p->checkInRecords[static_cast<size_t>(c.id - 1)] == 2, paid);
    if (!paid) {
      EXPECT_EQ(CountSent("ADShowAlert", "Only by watching the complete video can the endorsement be successful!", mark),
                1);
    }
    EXPECT_EQ(store().GetInt("checkDayCount"), 1) << "a make-up is not a sign-in";
    if (paid) {
      EXPECT_TRUE(Acknowledge());
    }
    Close<SignPanel>();
  }
}

TEST_F(SignPanelTest, TheMissedDaysMakeUpButtonAsksForTheVideoAndTwoTapsPayOnce) {
  StoreCard(1, "2026-12-25", {2, 0, 0, 0, 0, 0, 0});
  SetClock("2026-12-27 10:00");  // day 2: day index 1 was missed
  SignPanel* p = Open<SignPanel>();
  engine::Button* makeUp = ButtonIn(Day(*p, 1), "MakeUpBtn");
  ASSERT_NE(makeUp, nullptr);
  ASSERT_TRUE(makeUp->gameObject().activeInHierarchy());
  std::size_t mark = Mark();
  // Both taps come before an answer, so two requests are open at once. The first answer signs the
  // day; the second finds it signed and adds nothing, which leaves 400 and not 800.
  Tap(*makeUp);
  Tap(*makeUp);
  EXPECT_EQ(CountSent("TestADShowVideo", "sign", mark), 2);
  Deliver("callMsg", "ok");
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 400);
  EXPECT_TRUE(Shown(*p, 1, "Signed"));
  EXPECT_FALSE(Shown(*p, 1, "MakeUpBtn"));
}

TEST_F(SignPanelTest, DaysOffTheCardAreRefusedWithALogLine) {
  SetClock("2026-12-25 10:00");
  SignPanel* p = Open<SignPanel>();
  // Valid ids are 1 to 7, so 0 and 8 are the nearest ones off the card.
  for (int id : {0, 8, -1, 1000}) {
    SCOPED_TRACE(id);
    log.Clear();
    std::size_t mark = Mark();
    p->Sign(id);
    p->BuSign(id);
    EXPECT_TRUE(log.Contains("no day " + std::to_string(id)));
    EXPECT_EQ(CountSentNamed("TestADShowVideo", mark), 0);
    EXPECT_EQ(profile().Coins(), 0);
    EXPECT_EQ(store().GetInt("checkDayCount"), 0);
  }
  // A signed day is not made up again.
  p->Sign(1);
  std::size_t mark = Mark();
  p->BuSign(1);
  EXPECT_EQ(CountSentNamed("TestADShowVideo", mark), 0);
  // RewardOf takes the index, not the id: 7 is one past the last index and falls back to 200,
  // while day id 7 pays 5000.
  EXPECT_EQ(SignPanel::RewardOf(7), 200);
  EXPECT_EQ(SignPanel::RewardOf(-3), 200);
}

TEST_F(SignPanelTest, TheStoredDateReadsInItsStableFormAndInTheShortDateTexts) {
  using namespace std::chrono;
  const local_days christmas{year{2026} / 12 / 25};
  struct Case {
    const char* text;
    std::optional<local_days> day;
  };
  // With slashes the month comes first where that gives a date, so 3/4/2027 is 4 March. 25/12/2026
  // has no month 25 and is read day first. A day that does not exist, a time after the date or a
  // missing part gives no date.
  const Case cases[] = {
      {"2026-12-25", christmas}, {"12/25/2026", christmas}, {"25/12/2026", christmas}, {"2026/12/25", christmas},
      {"25.12.2026", christmas}, {"3/4/2027", local_days{year{2027} / 3 / 4}},
      {"2026-02-30", std::nullopt}, {"13/13/2026", std::nullopt}, {"", std::nullopt},
      {"12/25/2026 4:09:42 PM", std::nullopt}, {"yesterday", std::nullopt}, {"2026-12", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SignPanel::ReadCheckDay(c.text), c.day);
  }
  EXPECT_EQ(SignPanel::CheckDayText(christmas), "2026-12-25");
}

TEST_F(SignPanelTest, AnUnreadableStoredDateStartsANewCardToday) {
  StoreCard(4, "not a date", {2, 2, 2, 2, 0, 0, 0});
  SetClock("2026-12-25 10:00");
  SignPanel* p = Open<SignPanel>();
  EXPECT_TRUE(log.Contains("is not a date"));
  EXPECT_EQ(p->diffDay, 0);
  EXPECT_EQ(store().GetString("checkDay"), "2026-12-25");
  // The four signed days are given up with the unreadable date, since without it they cannot be
  // placed on a card.
  EXPECT_EQ(StoredRecords(), (Records{0, 0, 0, 0, 0, 0, 0}));
  TapSign(*p);
  EXPECT_EQ(profile().Coins(), 200);
}

TEST_F(SignPanelTest, TheBadgesShowWhileTodayIsOpen) {
  SetClock("2026-12-25 10:00");
  MainPanel* menu = ui().ShowPanel<MainPanel>();
  BonusPanel* board = Open<BonusPanel>();
  auto dot = [](BasePanel& panel) {
    // The true also finds a badge on an inactive object; a missing badge or dot counts as not
    // showing.
    SignBadge* badge = panel.gameObject().GetComponentInChildren<SignBadge>(true);
    return badge && badge->dot && badge->dot->activeSelf();
  };
  (void)menu;
  EXPECT_TRUE(dot(*ui().FindPanel("MainPanel")));
  EXPECT_TRUE(dot(*board));
  SignPanel* p = Open<SignPanel>();
  TapSign(*p);
  // Both panels were opened before the sign-in, so their badges have to change while they stay
  // open.
  EXPECT_FALSE(dot(*ui().FindPanel("MainPanel")));
  EXPECT_FALSE(dot(*board));
  Acknowledge();
  Close<SignPanel>();
  Close<BonusPanel>();
  // About 14 hours after the sign-in: the calendar date counts, not a full 24 hours.
  SetClock("2026-12-26 00:01");
  EXPECT_TRUE(dot(*Open<BonusPanel>())) << "a new day is open again";
}

}  // namespace
}  // namespace deckhand
