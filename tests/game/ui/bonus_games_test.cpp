// The tapping bonus games on the real loop with the game's own templates: the fish reward, the
// lucky bag and the lucky-bag rain. Play is paused while they are open, so every wait here is on
// the loop's real time; the video answers come through the host link as the host sends them.
#include <algorithm>
#include <map>
#include <set>

#include "core/bk_music.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/ui/slider.h"
#include "fishing/player_inventory.h"
#include "host/q_operate_function.h"
#include "hub/bonus_chest.h"
#include "hub/bonus_chest_spawner.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/fd_panel.h"
#include "ui/panels/fdy_panel.h"
#include "ui/panels/fish_fd_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/tips_panel.h"
#include "ui/rain_anime.h"

namespace deckhand {
namespace {

// The line logged with a video request. It is compared as text, so it has to match the logged line
// character for character.
constexpr const char* kRequestLine = "请求视频，需要制定类型 QOperate.LBR或QOperate.RP";

// Shared helpers for the bonus panels. A test opens a panel, overwrites its drawn target, taps it,
// lets the fade run out and then delivers the video's answer. Message counts start from a Mark()
// taken before the action under test.
class BonusGamesTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // A fixed seed gives the same drawn targets, pictures and rewards on each run.
    engine::Random::Seed(3);
  }

  // Opens a panel and runs its first frame (set-up); the game is paused from here.
  template <typename P>
  P* Open() {
    // The target has been drawn by the time this returns, so a test that needs a certain btnMax
    // must set it after Open and not before.
    P* p = ui().ShowPanel<P>();
    Frame();
    return p;
  }
  // The game's object that the panel removes when it closes.
  static engine::GameObject* Tagged(const char* tag) {
    // Closing removes the object by its tag: FD for the lucky bag and the fish reward, FDY for the
    // rain. Tests keep a Handle to it, which turns false once the object is destroyed.
    engine::GameObject* g = engine::World::Instance().CreateGameObject(std::string("Bonus ") + tag);
    g->tag = tag;
    return g;
  }
  static bool Gone(const std::string& panel) { return ui().FindPanel(panel) == nullptr; }
  // Runs out a hide: the fade-out runs on game time, which the close has set going again.
  static void Settle() { Seconds(0.8f); }

  // Counts requests for one operation only. Tests that must rule out a video of any kind use
  // CountSentNamed instead.
  static int Videos(const char* operation, std::size_t mark) { return CountSent("ADShowVideo", operation, mark); }
  static TipsPanel* Notice() { return dynamic_cast<TipsPanel*>(ui().FindPanel("TipsPanel")); }
  // std::stoi reads the leading number and throws when there is none, so a notice without an
  // amount fails the test.
  static int CoinsIn(const std::string& text) { return std::stoi(text); }

  // Every falling button of the rain on the canvas now.
  static std::vector<engine::GameObject*> RainButtons() {
    // Searches by name through all objects and skips those already marked destroyed. The pointers
    // are raw and a frame may destroy what they point to, so collect the list again after each
    // frame.
    std::vector<engine::GameObject*> out;
    for (auto& o : engine::World::Instance().AllObjects()) {
      if (o->name == "FDBtn" && !o->isDestroyed()) out.push_back(o.get());
    }
    return out;
  }
};

// ---- the fish reward

TEST_F(BonusGamesTest, TheFishRewardAsksAtHalfItsTargetOnWholeNumbers) {
  // Half the target is a whole-number division: 5 / 2 gives 2 taps and 7 / 2 gives 3, the same as
  // for 4 and 6.
  struct Case {
    int target, tapsToAsk;
  };
  for (const Case& c : {Case{4, 2}, Case{5, 2}, Case{6, 3}, Case{7, 3}, Case{8, 4}}) {
    SCOPED_TRACE(c.target);
    FishFDPanel* panel = Open<FishFDPanel>();
    panel->btnMax = c.target;
    std::size_t mark = Mark();
    for (int i = 1; i < c.tapsToAsk; ++i) panel->onBtn();  // quick taps: no drain in between
    EXPECT_EQ(Videos("Random props", mark), 0);
    // With a target of 7 the request comes on the third tap, so after two taps the gauge stands at
    // 2/7.
    EXPECT_NEAR(panel->fishSlider->value(), static_cast<float>(c.tapsToAsk - 1) / c.target, 1e-4);
    EXPECT_FLOAT_EQ(panel->fdSlider->value(), panel->fishSlider->value()) << "the two gauges agree";
    panel->onBtn();
    EXPECT_EQ(Videos("Random props", mark), 1);
    EXPECT_EQ(CountSent("TestADShowVideo", "Random props", mark), 0) << "the plain video, no test flag";
    EXPECT_TRUE(log.Contains(kRequestLine));
    // The request fills the gauge although only half the target was tapped, and the count goes
    // back to 0 at the same time.
    EXPECT_FLOAT_EQ(panel->fishSlider->value(), 1.0f);
    EXPECT_EQ(panel->btnNum, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "closing lets play run again";
    panel->onBtn();  // the panel is fading out: this tap counts for nothing
    EXPECT_EQ(Videos("Random props", mark), 1);
    Settle();
    EXPECT_TRUE(Gone("FishFDPanel"));
  }
}

TEST_F(BonusGamesTest, TheFishRewardDrawsItsTargetFromFourToEight) {
  std::set<int> seen;
  // Sixty draws leave ample room for all five values to come up. Comparing whole sets also fails
  // on a value below 4 or above 8.
  for (int i = 0; i < 60; ++i) {
    seen.insert(Open<FishFDPanel>()->btnMax);
    ui().HidePanel<FishFDPanel>();
    Settle();
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8}));
}

TEST_F(BonusGamesTest, TheGaugeDrainsOnRealTimeWhilePlayIsPausedAndSlowTapsNeverAddUp) {
  FishFDPanel* panel = Open<FishFDPanel>();
  panel->btnMax = 4;
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Kept to compare at the end with exact equality: the drain and all the waits here must pass
  // without moving game time.
  double gameTime = engine::Time::time();
  std::size_t mark = Mark();
  panel->onBtn();
  EXPECT_FLOAT_EQ(panel->btnNum, 1.0f);
  Seconds(0.5f);
  // The tolerance is a little over one drain of 0.1, since the last drain may fall just before or
  // just after the half second.
  EXPECT_NEAR(panel->btnNum, 0.5f, 0.11f) << "0.1 every 0.1 s of real time";
  Seconds(1.0f);
  EXPECT_EQ(panel->btnNum, 0.0f) << "empty, never below";
  EXPECT_EQ(panel->fishSlider->value(), 0.0f);
  // A target of 4 asks at 2, but each tap adds 1 and the 1.2 s wait drains more than that. Six
  // taps would be enough if anything were left over.
  for (int i = 0; i < 6; ++i) {
    Tap(*panel->openBtn);
    EXPECT_LE(panel->btnNum, 1.0f);
    Seconds(1.2f);
  }
  EXPECT_EQ(Videos("Random props", mark), 0);
  EXPECT_EQ(engine::Time::time(), gameTime) << "game time stood still";
}

TEST_F(BonusGamesTest, QuickRealTapsReachTheVideoAndCloseRemovesTheFDObject) {
  engine::Handle<engine::GameObject> fd = Tagged("FD");
  FishFDPanel* panel = Open<FishFDPanel>();
  panel->btnMax = 4;
  std::size_t mark = Mark();
  // Two frames a tap: at most one 0.1 drain between two taps, so the third reaches 2.
  for (int i = 0; i < 3 && Videos("Random props", mark) == 0; ++i) Tap(*panel->openBtn);
  EXPECT_EQ(Videos("Random props", mark), 1);
  EXPECT_GE(CountSentNamed("onVibrateShort", mark), 2);
  // The tagged object is gone only after a frame, so the handle is read after this one.
  Frame();
  EXPECT_FALSE(fd) << "the FD object goes with the panel";
}

TEST_F(BonusGamesTest, AWatchedVideoPaysOnceAfterThePanelIsGoneAndTheNoticeShowsTheCoins) {
  FishFDPanel* panel = Open<FishFDPanel>();
  panel->btnMax = 4;
  panel->onBtn();
  panel->onBtn();
  // The panel is removed before the answer arrives, so the payment cannot depend on the panel
  // still being there.
  Settle();
  ASSERT_TRUE(Gone("FishFDPanel"));
  Deliver("callMsg", "watched");
  Deliver("callMsg", "watched");  // a second answer finds nothing waiting
  std::int32_t paid = profile().Coins();
  bool inTable = false;
  // Any row's amount will do, since the draw decides which one is paid. The exact amount is then
  // compared with the notice.
  for (const BonusReward& r : BonusRewardTable()) inTable |= r.coins == paid;
  EXPECT_TRUE(inTable) << paid;
  EXPECT_EQ(log.Count("获得道具"), 1);
  TipsPanel* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(CoinsIn(notice->countText->text), paid);
  EXPECT_EQ(notice->image->sprite.name(), notice->sprites[0].name()) << "the coin picture";
  EXPECT_TRUE(Gone("FishFDPanel")) << "nothing reopened";
  // The notice's button bounces in and has to be in place before it can be tapped.
  Seconds(0.8f);
  // The menu is opened while the notice is still up. After the notice is acknowledged, its coin
  // text must show the whole balance.
  MainPanel* menu = ui().ShowPanel<MainPanel>();
  Frame();
  Tap(*notice->getBtn);
  EXPECT_EQ(menu->coins->text, std::to_string(paid));
}

// The video's answer comes once the game has closed; a player who paused meanwhile stays paused:
// the reward is paid, and the clock starts again only with the pause menu's resume.
TEST_F(BonusGamesTest, AVideoAnswerDuringThePauseMenuLeavesTheClockStopped) {
  struct Case {
    const char* name;
    std::function<void()> play;  // opens the game and plays it up to the video's request
  };
  const Case cases[] = {
      {"fish reward",
       [this] {
         FishFDPanel* panel = Open<FishFDPanel>();
         // Half of 2 is 1, so a single tap asks for the video.
         panel->btnMax = 2;
         panel->onBtn();
       }},
      {"lucky bag",
       [this] {
         FDPanel* panel = Open<FDPanel>();
         // The lucky bag asks at its full target, so this needs 1 where the fish reward needs 2.
         panel->btnMax = 1;
         panel->onBtn();
       }},
      {"lucky-bag rain",
       [this] {
         FDYPanel* rain = Open<FDYPanel>();
         // The catch is reported straight to the panel without starting the rain, so no button has
         // to fall first.
         rain->btnMax = 1;
         rain->OnBtnClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t before = profile().Coins();
    const std::size_t mark = Mark();
    c.play();
    ASSERT_EQ(CountSentNamed("ADShowVideo", mark), 1);
    // The fade runs on game time. It must finish before the pause menu stops that clock, or the
    // closed game would still be on the screen.
    Settle();
    ui().ShowPanel<PausePanel>();
    Frame();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    Deliver("callMsg", "watched");
    EXPECT_GT(profile().Coins(), before) << "the reward is paid";
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused behind the pause menu";
    ui().GetPanel<PausePanel>()->Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Settle();
    // The notice is tapped away so that the next case starts without one.
    if (TipsPanel* notice = Notice()) Tap(*notice->getBtn);
    Settle();
  }
}

TEST_F(BonusGamesTest, ASkippedOrFailedVideoPaysNothing) {
  // callMsg comes last on purpose: its empty text leaves a request waiting, which the late
  // callFail after the loop then answers, still without pay.
  for (const char* answer : {"callFail", "callMsg"}) {
    SCOPED_TRACE(answer);
    FishFDPanel* panel = Open<FishFDPanel>();
    panel->btnMax = 4;
    panel->onBtn();
    panel->onBtn();
    // callMsg with no text leaves the video waiting; callFail answers it unwatched.
    Deliver(answer, "");
    EXPECT_EQ(profile().Coins(), 0);
    EXPECT_EQ(Notice(), nullptr);
    Settle();
  }
  Deliver("callFail", "late");
  EXPECT_EQ(profile().Coins(), 0);
}

// No game was opened, so there is no request for these answers to settle.
TEST_F(BonusGamesTest, AnAnswerWithNoRequestPaysNothingAndLeavesNoNotice) {
  Deliver("callMsg", "watched");
  Deliver("callFail", "closed");
  EXPECT_EQ(profile().Coins(), 0);
  EXPECT_EQ(Notice(), nullptr);
}

// ---- the reward table

TEST_F(BonusGamesTest, TheRewardTableNeverPaysMoreThan180AndItsLastRowPaysCoins) {
  engine::Random::Seed(20261225);
  std::map<int, int> paid;
  std::int32_t total = 0;
  for (int i = 0; i < 600; ++i) {
    std::int32_t before = profile().Coins();
    // Pays directly, with no panel or video. The return value must equal the change in the
    // profile, so that callers can show it.
    std::int32_t coins = PayBonusReward();
    EXPECT_EQ(profile().Coins() - before, coins);
    EXPECT_LE(coins, 180);
    ++paid[coins];
    total += coins;
  }
  // Checked before the loop below, because paid[...] adds an empty entry for any amount that is
  // missing and would change the size.
  EXPECT_EQ(paid.size(), 6u) << "every row comes up";
  for (const BonusReward& r : BonusRewardTable()) EXPECT_GT(paid[r.coins], 0) << r.coins;
  EXPECT_EQ(profile().Coins(), total);
  EXPECT_EQ(profile().Brawns(), BrawnManager::Instance().Brawns()) << "no stamina moves";
  // The text of this row speaks of stamina while coins are paid, so its count is matched with the
  // number of 180-coin payments.
  EXPECT_EQ(log.Count("奖励180体力"), paid[180]) << "the last row's own line, with coins paid";
  EXPECT_EQ(log.Count("奖励30金币"), paid[30]);
}

// ---- the lucky bag

TEST_F(BonusGamesTest, TheLuckyBagAsksAtItsFullTarget) {
  // Unlike the fish reward there is no halving: with a target of 3 the second tap still asks for
  // nothing and the third does.
  for (int target : {3, 5, 7}) {
    SCOPED_TRACE(target);
    engine::Handle<engine::GameObject> fd = Tagged("FD");
    FDPanel* panel = Open<FDPanel>();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    panel->btnMax = target;
    std::size_t mark = Mark();
    for (int i = 1; i < target; ++i) panel->onBtn();
    EXPECT_EQ(Videos("Random props", mark), 0);
    panel->onBtn();
    EXPECT_EQ(Videos("Random props", mark), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frame();
    EXPECT_FALSE(fd);
    Settle();
    EXPECT_TRUE(Gone("FDPanel"));
  }
}

TEST_F(BonusGamesTest, TheLuckyBagDrawsItsTargetFromThreeToSevenAndSlowTapsDrain) {
  std::set<int> targets;
  for (int i = 0; i < 50; ++i) {
    targets.insert(Open<FDPanel>()->btnMax);
    ui().HidePanel<FDPanel>();
    Settle();
  }
  EXPECT_EQ(targets, (std::set<int>{3, 4, 5, 6, 7}));

  FDPanel* panel = Open<FDPanel>();
  panel->btnMax = 3;
  std::size_t mark = Mark();
  // Five taps exceed the target of 3, so without the drain between them a video would be
  // requested.
  for (int i = 0; i < 5; ++i) {
    Tap(*panel->openBtn);
    Seconds(1.2f);
  }
  EXPECT_EQ(Videos("Random props", mark), 0);
  EXPECT_EQ(panel->btnNum, 0.0f);
}

TEST_F(BonusGamesTest, EachPictureShowsWithItsTextsInBothLanguagesAndRocks) {
  struct Row {
    const char* en;
    const char* zh;
    const char* buttonZh;
  };
  // The order is that of fdIndex and FdTypeObj, since the drawn index picks both the row and the
  // picture. A new picture needs its row at the same place.
  const Row rows[] = {
      {"Quick click to help open the lucky bag!", "连续点击助力打开福袋!", "打开福袋"},
      {"Quickly click to help open the treasure chest!", "连续点击助力打开礼盒!", "打开礼盒"},
      {"Quickly inflate the balloon to get items!", "连续点击给气球充气领取道具!", "充 气"},
      {"Quickly click to get items!", "连续点击摇一摇抽取神秘道具!", "摇一摇"},
  };
  for (Language language : {Language::English, Language::Chinese}) {
    // Set before the panel opens, so that the panel is set up in this language.
    LanguageManager::mLanguage = language;
    std::set<int> seen;
    // The picture is drawn at random, so panels are opened until all four were seen. The limit of
    // 40 ends the loop if one never comes, and the size check below then fails.
    for (int round = 0; round < 40 && seen.size() < 4; ++round) {
      FDPanel* panel = Open<FDPanel>();
      int index = panel->fdIndex;
      // Asserted before index is used to read rows and FdTypeObj, so a bad draw ends the test and
      // does not read past the end.
      ASSERT_GE(index, 0);
      ASSERT_LT(index, 4);
      seen.insert(index);
      const Row& row = rows[index];
      bool zh = language == Language::Chinese;
      EXPECT_EQ(panel->fdContext->text, zh ? row.zh : row.en);
      EXPECT_EQ(panel->fdBtnText->text, zh ? row.buttonZh : "OPEN");
      for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->FdTypeObj[i]->activeSelf(), i == index) << i;
      engine::Transform* picture = panel->FdTypeObj[index]->transform().GetChild(0);
      EXPECT_EQ(picture->localScale().x, 0.0f) << "pops from nothing";
      Seconds(0.5f);
      EXPECT_NEAR(picture->localScale().x, 1.0f, 1e-3);
      // Two samples 0.15 s apart must differ and both lie between 0 and 20 degrees, with 0.01
      // allowed for rounding.
      float a = picture->localEulerAngles().z;
      Seconds(0.15f);
      float b = picture->localEulerAngles().z;
      EXPECT_NE(a, b) << "rocking";
      EXPECT_GE(std::min(a, b), -0.01f);
      EXPECT_LE(std::max(a, b), 20.01f);
      ui().HidePanel<FDPanel>();
      Settle();
    }
    EXPECT_EQ(seen.size(), 4u);
  }
}

TEST_F(BonusGamesTest, TheCloseButtonShowsAfterItsTimeAndClosesWithoutAVideo) {
  engine::Handle<engine::GameObject> fd = Tagged("FD");
  FDPanel* panel = Open<FDPanel>();
  engine::Transform& close = panel->closeBtn->transform();
  EXPECT_EQ(close.localScale().x, 0.0f);
  // Waits on the panel's own closeBtnTime, stopping 0.2 s short of it. The next wait covers those
  // 0.2 s, the fade and 0.1 s to spare, so other timings keep the test valid.
  Seconds(panel->closeBtnTime - 0.2f);
  EXPECT_EQ(close.localScale().x, 0.0f) << "hidden until closeBtnTime";
  Seconds(0.2f + panel->fadeTime + 0.1f);
  EXPECT_NEAR(close.localScale().x, 1.0f, 1e-3);
  std::size_t mark = Mark();
  Tap(*panel->closeBtn);
  EXPECT_EQ(CountSentNamed("ADShowVideo", mark), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Frame();
  EXPECT_FALSE(fd);
  Settle();
  EXPECT_TRUE(Gone("FDPanel"));
}

TEST_F(BonusGamesTest, ALuckyBagAnswerAfterThePanelIsGonePaysOnce) {
  FDPanel* panel = Open<FDPanel>();
  panel->btnMax = 3;
  for (int i = 0; i < 3; ++i) panel->onBtn();
  Settle();
  Deliver("callMsg", "watched");
  Deliver("callMsg", "watched");
  EXPECT_GT(profile().Coins(), 0);
  // A single reward is at most 180. The notice's amount is also compared with the whole balance,
  // so a second payment would show there.
  EXPECT_LE(profile().Coins(), 180);
  ASSERT_NE(Notice(), nullptr);
  EXPECT_EQ(CoinsIn(Notice()->countText->text), profile().Coins());
}

// ---- the lucky-bag rain

TEST_F(BonusGamesTest, TheRainStartsFromEitherButtonAndEndsAfterTwentySecondsWithoutAVideo) {
  for (bool fromPicture : {false, true}) {
    SCOPED_TRACE(fromPicture);
    engine::Handle<engine::GameObject> fdy = Tagged("FDY");
    FDYPanel* panel = Open<FDYPanel>();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel->OpenForm->activeSelf());
    EXPECT_FALSE(panel->FDYForm->activeSelf());
    // The wait also makes sure the picture has its full size, since one of the two passes taps it.
    Seconds(0.6f);  // the picture pops in
    Tap(fromPicture ? *panel->formBtn : *panel->openBtn);
    EXPECT_FALSE(panel->OpenForm->activeSelf());
    EXPECT_TRUE(panel->FDYForm->activeSelf());
    RainAnime* rain = panel->rainAnime.Get();
    std::size_t mark = Mark();
    // The count reads 19 right after the start, so two full seconds later it must read 17. The
    // extra 0.05 s below puts the check past that tick.
    EXPECT_EQ(rain->time, 19) << "the countdown shows the second under way";
    Seconds(2.05f);
    EXPECT_EQ(rain->time, 17);
    EXPECT_EQ(rain->timeText->text, "17");
    // About five buttons are due in 2 s at one every 0.4 s. Asking for three leaves room for
    // timing and for buttons that already fell.
    EXPECT_GE(RainButtons().size(), 3u) << "one every 0.4 s";
    // Together with the 2.05 s above this makes 20.55 s, just past the end of the rain.
    Seconds(18.5f);
    EXPECT_TRUE(log.Contains("红包雨结束"));
    EXPECT_EQ(CountSentNamed("ADShowVideo", mark), 0) << "too few caught: no video";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(fdy);
    Settle();
    EXPECT_TRUE(Gone("FDYPanel"));
    Frame();
    EXPECT_TRUE(RainButtons().empty()) << "no button left on the canvas";
    // Without this the end message of the first pass would satisfy the check in the second.
    log.Clear();
  }
}

TEST_F(BonusGamesTest, CatchingTheTargetAsksForTheRainVideoAndLeavesNoButton) {
  FDYPanel* panel = Open<FDYPanel>();
  panel->btnMax = 3;
  Tap(*panel->openBtn);
  std::size_t mark = Mark();
  int caught = 0;
  // Catches at most one button per round and stops at the video request. The limit of 400 rounds
  // keeps a rain that never asks from hanging the test.
  for (int step = 0; step < 400 && CountSentNamed("ADShowVideo", mark) == 0; ++step) {
    Frame();
    for (engine::GameObject* b : RainButtons()) {
      auto* rect = b->GetComponent<engine::RectTransform>();
      engine::Rect r = rect->ScreenRect();
      engine::Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
      // A button well inside the screen, so the tap lands on it and nothing else.
      if (c.x > 100 && c.y > 100 && c.x < engine::Screen::width() - 100 && c.y < engine::Screen::height() - 100) {
        Tap(*rect);
        ++caught;
        // Tap runs frames that may destroy buttons, so the rest of this list is dropped and a new
        // one is collected in the next round.
        break;
      }
    }
  }
  EXPECT_EQ(caught, 3);
  EXPECT_EQ(CountSent("ADShowVideo", "Lucky bag rain", mark), 1);
  EXPECT_TRUE(log.Contains("福袋雨:3"));
  EXPECT_TRUE(log.Contains(kRequestLine));
  EXPECT_TRUE(RainButtons().empty()) << "cleared at once";
  // A second is longer than two creation intervals of 0.4 s, so a rain still running would have
  // made new buttons by now.
  Seconds(1.0f);
  EXPECT_TRUE(RainButtons().empty()) << "and none made while the panel fades out";
  EXPECT_TRUE(Gone("FDYPanel"));
  Deliver("callMsg", "watched");
  EXPECT_GT(profile().Coins(), 0);
  EXPECT_NE(Notice(), nullptr);
}

// A rain on a test canvas: the start points and the fall are data of each case.
class RainTest : public BonusGamesTest {
 protected:
  RainAnime* MakeRain(bool downType, int points) {
    FDYPanel* panel = Open<FDYPanel>();
    RainAnime* rain = panel->rainAnime.Get();
    // DownType chooses the list of start points: italicPostions when true, for the slanted fall,
    // and downPostions when false, for the straight one. Both are set before the tap that starts
    // the rain.
    rain->DownType = downType;
    auto& list = downType ? rain->italicPostions : rain->downPostions;
    // Only ever shortens the list: asking for more points than it holds leaves it as it is, so no
    // null start points are added.
    list.resize(static_cast<std::size_t>(std::min<int>(points, static_cast<int>(list.size()))));
    Seconds(0.5f);  // the panel has bounced in: the start points stand where they stay
    Tap(*panel->openBtn);
    return rain;
  }
};

TEST_F(RainTest, AnEmptyStartListMakesNoButtonAndSaysSoOnce) {
  for (bool slanted : {true, false}) {
    SCOPED_TRACE(slanted);
    log.Clear();
    MakeRain(slanted, 0);
    // Several creation times pass in these 3 s, yet the message must appear once and not at each
    // of them.
    Seconds(3.0f);
    EXPECT_TRUE(RainButtons().empty());
    EXPECT_EQ(log.Count("RainAnime: no start point"), 1);
    ui().HidePanel<FDYPanel>();
    Settle();
  }
}

TEST_F(RainTest, StartPointsAreUsedInTurnAndStraightRainFallsStraight) {
  RainAnime* rain = MakeRain(false, 2);
  Frame();
  // Keyed by the rounded x, so tiny differences share a column while a slanted fall would spread
  // over many. A button may be counted in several samples; only the number of columns matters.
  std::map<float, int> columns;
  for (int i = 0; i < 10; ++i) {
    Seconds(0.4f);
    for (engine::GameObject* b : RainButtons()) ++columns[std::round(b->transform().localPosition().x)];
  }
  EXPECT_EQ(columns.size(), 2u) << "two start points, used in turn, each straight down";
  EXPECT_GE(rain->index, 0);
  // With two points the index may read 2, one past the last, so it must be brought back into range
  // before it is used.
  EXPECT_LE(rain->index, 2);
}

TEST_F(RainTest, AnUncaughtButtonGoesAtTheEndOfItsFallAndCountsForNothing) {
  FDYPanel* panel = Open<FDYPanel>();
  RainAnime* rain = panel->rainAnime.Get();
  // Equal limits leave no choice in the fall, which is over well within 0.5 s. The creation
  // interval of 5 s keeps a second button from appearing while the first is watched.
  rain->minDownSpeed = 0.2f;
  rain->maxDownSpeed = 0.2f;
  rain->createSpeed = 5.0f;
  Seconds(0.5f);
  Tap(*panel->openBtn);
  Frame();
  ASSERT_EQ(RainButtons().size(), 1u);
  // DidLine down and DidLine to the left of its start point.
  engine::Vec2 start = rain->italicPostions[0]->LocalToCanvas().Apply({0, 0});
  EXPECT_NEAR(rain->DownLine.x, start.x - rain->DidLine, 0.01f);
  EXPECT_NEAR(rain->DownLine.y, start.y - rain->DidLine, 0.01f);
  Seconds(0.5f);
  EXPECT_TRUE(RainButtons().empty());
  // The rain's own list must let go of the button too, or it would keep an entry for a destroyed
  // object.
  EXPECT_TRUE(rain->buttons.empty());
  EXPECT_EQ(panel->btnNum, 0);
}

// ---- where they come from

TEST_F(BonusGamesTest, TheHostsOperationsStartTheRainAndTheLuckyBag) {
  auto* op = engine::World::Instance().CreateGameObject("Operations")->AddComponent<QOperateFunction>();
  op->LBR = "Prefabs/Bonus/LuckyBagRain";
  op->RP = "Prefabs/Bonus/LuckyBag";
  struct Case {
    const char* operation;
    const char* panel;
    const char* tag;
  };
  for (const Case& c : {Case{"Lucky bag rain", "FDYPanel", "FDY"}, Case{"Random props", "FDPanel", "FD"}}) {
    SCOPED_TRACE(c.operation);
    // The text of the host's message selects the game. Each must open its own panel and also put
    // an object with the matching tag into the world.
    Deliver("callAcceptOperate", c.operation);
    Frame();
    BasePanel* panel = ui().FindPanel(c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_NE(engine::World::Instance().FindWithTag(c.tag), nullptr);
    // Closed by name because the panel's type differs from row to row.
    ui().HidePanelNamed(c.panel);
    Frame();
    EXPECT_EQ(engine::World::Instance().FindWithTag(c.tag), nullptr) << "closing removes it";
    Settle();
  }
  Deliver("callAcceptOperate", "Something else");
  EXPECT_TRUE(Gone("FDPanel") && Gone("FDYPanel"));
}

TEST_F(BonusGamesTest, EveryThirdCatchPutsAChestOnTheDeckThatOpensTheFishReward) {
  auto* inventory = engine::World::Instance().CreateGameObject("PlayerInventory")->AddComponent<PlayerInventory>();
  engine::GameObject* point = engine::World::Instance().CreateGameObject("ChestPoint");
  point->transform().SetPosition({4, -5, 0});
  auto* spawner = engine::World::Instance().CreateGameObject("BonusChests")->AddComponent<BonusChestSpawner>();
  spawner->chestTemplate = "Prefabs/Bonus/BonusChest";
  spawner->chestPoint = &point->transform();
  Frame();
  // Returns a new fish on each call, so the inventory never receives the same item twice.
  auto fish = [] {
    auto f = std::make_shared<FishItem>();
    f->fishName = "Sardine";
    return f;
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    inventory->AddUnScaledFish(fish());
    inventory->AddUnScaledFish(fish());
    EXPECT_FALSE(spawner->chest);
    inventory->AddUnScaledFish(fish());
    ASSERT_TRUE(spawner->chest);
    engine::GameObject* chest = spawner->chest.Get();
    // A lucky bag closing now takes no unopened chest with it.
    engine::Handle<engine::GameObject> bag = Tagged("FD");
    ui().ShowPanel<FDPanel>();
    Frame();
    ui().HidePanel<FDPanel>();
    Frame();
    EXPECT_FALSE(bag);
    ASSERT_TRUE(spawner->chest);
    Settle();
    EXPECT_EQ(chest->transform().position().x, 4.0f);
    Frame();
    auto* box = chest->GetComponent<BonusChest>();
    // Invokes the click directly, so the chest's place on the screen does not matter.
    box->chestBtn->onClick.Invoke();
    box->chestBtn->onClick.Invoke();  // a second tap opens nothing more
    // The chest takes the FD tag only when it is opened. That is why the lucky bag's close above
    // left it alone, while the close of the fish reward removes it.
    EXPECT_EQ(chest->tag, "FD");
    Frame();
    FishFDPanel* panel = dynamic_cast<FishFDPanel*>(ui().FindPanel("FishFDPanel"));
    ASSERT_NE(panel, nullptr);
    // Half of these taps already ask for the video and close the panel. The rest fall on a fading
    // panel and count for nothing.
    for (int i = 0; i < panel->btnMax; ++i) panel->onBtn();
    Frame();
    EXPECT_FALSE(spawner->chest) << "the chest goes with the game";
    Settle();
    // Takes the three fish out again so that the next round starts with an empty catch.
    inventory->getNextUnScaledFish();
    inventory->getNextUnScaledFish();
    inventory->getNextUnScaledFish();
  }
  // Six after two rounds although the fish were taken out each time: the count is of catches made,
  // not of fish held, and so the second chest comes at the sixth.
  EXPECT_EQ(inventory->caughtCount, 6);
}

}  // namespace
}  // namespace deckhand
