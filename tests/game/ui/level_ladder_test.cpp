// The level ladder's panels with their own templates on the real loop: locks and pages of the
// level select, the stamina price of an attempt, the unlock on a win, the next level's wrap at
// ten unlocked, the unlock dialog refreshing the level select, and level ids outside the list.
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/level_attempt.h"
#include "ui/panels/level_panel.h"
#include "ui/panels/lost_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/unlock_panel.h"
#include "ui/panels/win_panel.h"

namespace deckhand {
namespace {

// Plays the level panels against a shared profile, LevelAttempt singleton and scene manager. A
// test sets the unlocked count, the stamina and at times the chosen level, shows a panel, presses
// a button, then reads those shared objects back. The helpers here open the level select and read
// its locks and pages, and the parameterised fixtures derive from this class so that a table of
// cases runs through one body. The profile has to be filled before the panel is shown, and
// startScene_ has to be recorded before a tap, because LoadingStarted compares against it.
class LevelLadderTest : public testing::ShellFixture {
 protected:
  // The loading scene was asked for (a tap's frames may already have loaded it).
  static bool LoadingStarted() {
    // A load that has been carried out may no longer be pending, so a changed scene name counts as
    // proof too.
    return engine::SceneManager::HasPendingLoad() || engine::SceneManager::GetActiveScene().name != startScene_;
  }
  void SetUp() override {
    ShellFixture::SetUp();
    // Read after the base SetUp, so it names the scene the test body begins in.
    startScene_ = engine::SceneManager::GetActiveScene().name;
  }
  // Static because LoadingStarted is static; SetUp writes it afresh for each test.
  static inline std::string startScene_;
  // Lets 0.8 seconds of frames pass before handing the panel over, so callers check and tap it
  // after its opening rather than in its first frame.
  LevelPanel* OpenLevels() {
    auto* panel = ui().ShowPanel<LevelPanel>();
    Seconds(0.8f);
    return panel;
  }
  // The index counts from zero, so level 3 is index 2. An index past the list throws from at().
  static engine::Button* ButtonOf(LevelPanel& p, int index) {
    return p.levelButtons.at(index)->GetComponent<engine::Button>();
  }
  // The lock picture is the button's second child. A shown lock must go with a button that can't
  // be pressed, and this is checked at every call; a mismatch fails the test but still returns
  // what the picture says.
  static bool Locked(LevelPanel& p, int index) {
    bool lockShown = p.levelButtons.at(index)->transform().GetChild(1)->gameObject().activeSelf();
    bool interactable = ButtonOf(p, index)->interactable;
    EXPECT_NE(lockShown, interactable) << "level " << index + 1 << ": the lock and the button disagree";
    return lockShown;
  }
  // Gives the index of the one active page. With no page active, or with several, it returns -2,
  // which matches no real index, so the caller's comparison fails.
  static int ShownPage(LevelPanel& p) {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < p.pages.size(); ++i) {
      if (p.pages[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    }
    return count == 1 ? shown : -2;
  }
};

struct LockCase {
  const char* name;
  friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  int levels;
  // The smaller of levels and the 15 buttons: 40 unlocked still gives 15.
  int open;  // buttons open, from the first
};

class LevelLockTest : public LevelLadderTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockTest, TheFirstUnlockedButtonsAreOpenAndTheRestLocked) {
  const LockCase& c = GetParam();
  profile().SetLevels(c.levels);
  LevelPanel* panel = OpenLevels();
  // Stops the test here on a wrong count, since the loop below indexes all 15 buttons.
  ASSERT_EQ(panel->levelButtons.size(), 15u);
  // With seven unlocked, index 6 (level 7) is open and index 7 (level 8) is the first locked one.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Locked(*panel, i), i >= c.open) << "level " << i + 1;
  EXPECT_EQ(panel->pageIndex, 0);
  EXPECT_EQ(ShownPage(*panel), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelLockTest,
                         ::testing::Values(LockCase{"One", 1, 1}, LockCase{"Seven", 7, 7}, LockCase{"All", 15, 15},
                                           LockCase{"MoreThanTheButtons", 40, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLadderTest, PressingAnOpenLevelSpendsOneStaminaAndStartsItsAttempt) {
  profile().SetLevels(3);
  // Exactly the price of one attempt, so the last stamina must be enough.
  profile().SetBrawns(1);
  LevelPanel* panel = OpenLevels();
  Tap(*ButtonOf(*panel, 2));
  EXPECT_EQ(profile().Brawns(), 0);
  EXPECT_EQ(profile().tempLevelId, 3);
  EXPECT_TRUE(LoadingStarted());
  EXPECT_TRUE(LevelAttempt::Instance().active);
  EXPECT_EQ(LevelAttempt::Instance().levelId, 3);
  EXPECT_FALSE(LevelAttempt::Instance().started) << "the boat sets the clock";
}

TEST_F(LevelLadderTest, WithoutStaminaAnOpenLevelOffersStaminaAndSpendsNothing) {
  profile().SetLevels(3);
  profile().SetBrawns(0);
  LevelPanel* panel = OpenLevels();
  // Index 1 is level 2, inside the three unlocked, so only the missing stamina can hold it back.
  Tap(*ButtonOf(*panel, 1));
  EXPECT_EQ(profile().Brawns(), 0);
  EXPECT_FALSE(LoadingStarted());
  EXPECT_FALSE(LevelAttempt::Instance().active);
  ASSERT_NE(ui().FindPanel("BrawnPanel"), nullptr);
  EXPECT_EQ(ui().FindPanel("LevelPanel"), panel) << "the level select stays";
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(LevelLadderTest, ALevelWithoutAButtonIsRefusedWithALogLine) {
  // With 40 unlocked and stamina in hand, id 16 is neither locked nor too dear; it is refused
  // because there are only 15 buttons.
  profile().SetLevels(40);
  profile().SetBrawns(5);
  LevelPanel* panel = OpenLevels();
  for (int id : {0, -1, 16, 1000}) {
    // Emptied for each id, so a line left by an earlier one can't satisfy the check.
    log.Clear();
    // Called directly, as no button could send these ids.
    panel->GetClickLevelID(id);
    EXPECT_TRUE(log.Contains("LevelPanel.GetClickLevelID(" + std::to_string(id) + ")")) << id;
  }
  EXPECT_EQ(profile().Brawns(), 5);
  EXPECT_FALSE(LoadingStarted());
  EXPECT_FALSE(LevelAttempt::Instance().active);
}

TEST_F(LevelLadderTest, ThePageArrowsWrapAroundTheThreePages) {
  LevelPanel* panel = OpenLevels();
  ASSERT_EQ(panel->pages.size(), 3u);
  // Taken after the panel has opened, so requests sent by the opening itself are not counted.
  std::size_t mark = Mark();
  // The taps go 0 to 2, 2 to 1, 1 to 2 and 2 to 0, crossing the wrap once in each direction.
  Tap(*panel->prevBtn);
  EXPECT_EQ(panel->pageIndex, 2);
  EXPECT_EQ(ShownPage(*panel), 2);
  Tap(*panel->prevBtn);
  EXPECT_EQ(ShownPage(*panel), 1);
  Tap(*panel->nextBtn);
  EXPECT_EQ(ShownPage(*panel), 2);
  Tap(*panel->nextBtn);
  EXPECT_EQ(panel->pageIndex, 0) << "on from the last page to the first";
  EXPECT_EQ(ShownPage(*panel), 0);
  EXPECT_EQ(CountSent("ADShowNative", "101", mark), 4) << "each turn of a page";
}

TEST_F(LevelLadderTest, AWatchedUnlockVideoOpensTheNextButtonOfTheLevelSelect) {
  profile().SetLevels(2);
  LevelPanel* panel = OpenLevels();
  ASSERT_TRUE(Locked(*panel, 2));
  Tap(*panel->unlockBtn);
  Seconds(0.8f);
  auto* unlock = dynamic_cast<UnlockPanel*>(ui().FindPanel("UnlockPanel"));
  ASSERT_NE(unlock, nullptr);
  Tap(*unlock->unLockBtn);
  // The host's answer to the video. The same panel object is read afterwards, so its locks must
  // change without the level select being reopened.
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Levels(), 3);
  EXPECT_FALSE(Locked(*panel, 2));
  EXPECT_TRUE(Locked(*panel, 3));
}

struct WinCase {
  const char* name;
  friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  int tempLevel, levels;
  int opens;  // times the win panel is shown
  // The count goes up by one per showing while tempLevel is not below it. Level 4 with 3 unlocked,
  // shown twice, gives 4 and then 5; level 3 with 3 unlocked gives 4 and stays there, as 3 is now
  // below 4.
  int levelsAfter;
};

class WinLadderTest : public LevelLadderTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinLadderTest, AWinUnlocksTheNextLevelOnlyFromTheHighestUnlocked) {
  const WinCase& c = GetParam();
  profile().SetLevels(c.levels);
  profile().SetBrawns(5);
  profile().SetCoins(40);
  profile().tempLevelId = c.tempLevel;
  std::size_t mark = Mark();
  // The panel is not hidden between showings, yet each one must count, for the unlock and for the
  // placement request.
  for (int i = 0; i < c.opens; ++i) {
    ui().ShowPanel<WinPanel>();
    Frame();
  }
  EXPECT_EQ(profile().Levels(), c.levelsAfter);
  EXPECT_EQ(profile().Brawns(), 5) << "winning costs nothing";
  EXPECT_EQ(profile().Coins(), 40) << "and pays nothing";
  EXPECT_EQ(CountSent("TestADShowNative", "103", mark), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Table, WinLadderTest,
                         ::testing::Values(WinCase{"HighestUnlocked", 3, 3, 1, 4}, WinCase{"OlderLevel", 2, 3, 1, 3},
                                           WinCase{"TwiceWhileStillAtTheTop", 4, 3, 2, 5},
                                           WinCase{"TwiceButOnceAtTheTop", 3, 3, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NextCase {
  const char* name;
  friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  int tempLevel, levels;
  // Normally tempLevel + 1, but 1 once ten levels are unlocked. In the 9, 9 case showing the win
  // panel first raises the count to ten, so next already wraps; with ten unlocked, level 4 leads
  // to 1 and not 5.
  int tempAfter;
};

class WinNextTest : public LevelLadderTest, public ::testing::WithParamInterface<NextCase> {};

// The panel is shown over a stopped boat, as the level challenge shows it.
TEST_P(WinNextTest, NextSpendsOneStaminaAndGoesOnOrBackToTheFirstLevelAtTen) {
  const NextCase& c = GetParam();
  profile().SetLevels(c.levels);
  profile().SetBrawns(2);
  profile().tempLevelId = c.tempLevel;
  engine::Time::SetTimeScale(0);
  auto* win = ui().ShowPanel<WinPanel>();
  Frame();
  // Read after the panel is shown, because the showing may itself unlock a level; the tap must add
  // nothing further.
  int levels = profile().Levels();
  Tap(*win->nextBtn);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(profile().Brawns(), 1);
  EXPECT_EQ(profile().tempLevelId, c.tempAfter);
  EXPECT_EQ(profile().Levels(), levels);
  EXPECT_TRUE(LoadingStarted());
  EXPECT_TRUE(LevelAttempt::Instance().active);
  EXPECT_EQ(LevelAttempt::Instance().levelId, c.tempAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, WinNextTest,
                         ::testing::Values(NextCase{"OnFromTheTop", 3, 3, 4}, NextCase{"OnFromAnOlderLevel", 2, 5, 3},
                                           NextCase{"NineUnlockedBecomeTen", 9, 9, 1},
                                           NextCase{"TenUnlocked", 4, 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndButtonCase {
  const char* name;
  friend void PrintTo(const EndButtonCase& c, std::ostream* os) { *os << c.name; }  // not its raw bytes
  bool lost;
  const char* button;  // "next", "restart" or "home"
  int stamina;
  bool loads;
  bool offersStamina;
};

class EndButtonTest : public LevelLadderTest, public ::testing::WithParamInterface<EndButtonCase> {};

TEST_P(EndButtonTest, EveryButtonRestoresTheClockAndOnlyHomeGoesWithoutStamina) {
  const EndButtonCase& c = GetParam();
  // Level 2 lies below the four unlocked, so showing the win panel unlocks nothing and one
  // expected count fits wins and losses alike.
  profile().SetLevels(4);
  profile().SetBrawns(c.stamina);
  profile().tempLevelId = 2;
  engine::Time::SetTimeScale(0);
  engine::Button* button = nullptr;
  if (c.lost) {
    auto* lost = ui().ShowPanel<LostPanel>();
    // On the lost panel anything but "home" means restart, so a "next" row with lost set would
    // press restart.
    button = std::string(c.button) == "home" ? lost->homeBtn.Get() : lost->restartBtn.Get();
  } else {
    auto* win = ui().ShowPanel<WinPanel>();
    std::string b = c.button;
    button = b == "home" ? win->homeBtn.Get() : b == "next" ? win->nextBtn.Get() : win->restartBtn.Get();
  }
  Frame();
  ASSERT_NE(button, nullptr);
  Tap(*button);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Home loads a scene too, but starts no attempt and so costs nothing.
  bool attempt = std::string(c.button) != "home" && c.loads;
  EXPECT_EQ(profile().Brawns(), attempt ? c.stamina - 1 : c.stamina);
  EXPECT_EQ(LoadingStarted(), c.loads);
  EXPECT_EQ(ui().FindPanel("BrawnPanel") != nullptr, c.offersStamina);
  // Only a next that could be paid for moves from level 2 to 3; a refused one leaves the chosen
  // level alone.
  EXPECT_EQ(profile().tempLevelId, std::string(c.button) == "next" && c.loads ? 3 : 2);
  EXPECT_EQ(profile().Levels(), 4) << "a loss and the buttons unlock nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndButtonTest,
    ::testing::Values(EndButtonCase{"WinNext", false, "next", 3, true, false},
                      EndButtonCase{"WinNextNoStamina", false, "next", 0, false, true},
                      EndButtonCase{"WinRestart", false, "restart", 3, true, false},
                      EndButtonCase{"WinRestartNoStamina", false, "restart", 0, false, true},
                      EndButtonCase{"WinHomeNoStamina", false, "home", 0, true, false},
                      EndButtonCase{"LostRestart", true, "restart", 1, true, false},
                      EndButtonCase{"LostRestartNoStamina", true, "restart", 0, false, true},
                      EndButtonCase{"LostHomeNoStamina", true, "home", 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause menu's restart during a level starts it again from its full time, for one stamina.
TEST_F(LevelLadderTest, RestartFromThePauseMenuBeginsTheLevelAgain) {
  profile().SetBrawns(2);
  profile().tempLevelId = 4;
  LevelAttempt& attempt = LevelAttempt::Instance();
  attempt.Begin(4);
  // Makes the attempt look half played, so the restart has something to reset.
  attempt.started = true;
  attempt.secondsLeft = 3;
  attempt.caught = 2;
  ui().ShowPanel<PausePanel>()->Restart();
  EXPECT_EQ(profile().Brawns(), 1);
  EXPECT_TRUE(attempt.active);
  EXPECT_EQ(attempt.levelId, 4);
  EXPECT_FALSE(attempt.started) << "the boat sets the full time again";
  EXPECT_EQ(attempt.caught, 0);

  // One stamina is left from the first restart, so this second one is not stopped by the price; it
  // simply has no attempt to begin again.
  attempt.End();
  ui().ShowPanel<PausePanel>()->Restart();
  EXPECT_FALSE(attempt.active) << "free play stays free play";
}

}  // namespace
}  // namespace deckhand
