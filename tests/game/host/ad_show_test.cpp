// Ad placements and host services, and the components that follow the channel record.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/language_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "host/ad_show.h"
#include "host/ad_show_icon.h"
#include "host/ad_show_not_btn_view.h"
#include "host/ad_show_side_bar.h"
#include "host/ad_show_turn.h"
#include "host/ad_show_view.h"
#include "host_fixture.h"

using namespace deckhand;
using deckhand::testing::HostFixture;

namespace {

class AdShowTest : public HostFixture {
 protected:
  // The language is a static shared by all tests in the program, so it goes back to English even
  // when a test ends early with Chinese set.
  void TearDown() override {
    LanguageManager::mLanguage = Language::English;
    HostFixture::TearDown();
  }
  // The commands sent since `from`.
  std::vector<std::string> SentSince(std::size_t from) const {
    std::vector<std::string> out;
    // Command and parameter are joined by a space, so a command without a parameter ends in one.
    // That is why the expected texts below read "ADShowQuit " and not "ADShowQuit".
    for (std::size_t i = from; i < Sent().size(); ++i) out.push_back(Sent()[i].command + " " + Sent()[i].parameter);
    return out;
  }
  // Gives each component a game object of its own. The toggle components switch their whole object
  // on or off, so sharing one would mix up their results.
  template <typename T>
  static T* Make(const std::string& name) {
    return engine::World::Instance().CreateGameObject(name)->AddComponent<T>();
  }
};

TEST_F(AdShowTest, EachPlacementSendsItsCommandAndCode) {
  struct Case {
    // A plain function pointer is enough, since these operations are static and take no arguments.
    void (*op)();
    std::vector<std::string> sent;
  } cases[] = {
      {AdShow::AdCom, {"ADShowNative 101"}},
      {AdShow::AdLoad, {"ADShowNative 102"}},
      {AdShow::AdWin, {"TestADShowNative 103"}},
      {AdShow::AdLost, {"TestADShowNative 104"}},
      {AdShow::AdLevelChoose, {"ADShowNative 105"}},
      {AdShow::AdHome, {"ADShowNative 106"}},
      {AdShow::AdOther, {"ADShowNative 107"}},
      {AdShow::AdInGame, {"ADShowNative 108"}},
      {AdShow::AdInGamePause, {"ADShowNative 109"}},
      {AdShow::AdStartToGame, {"ADShowNative 110"}},
      {AdShow::AdLoadEnd, {"ADShowNative 144"}},
      {AdShow::AdPause, {"ADShowNative 101", "TestADInterstitial "}},
      {AdShow::AdQuit, {"ADShowQuit "}},
      {AdShow::AdLogout, {"onLogout "}},
      {AdShow::AdYscl, {"YinSiZhengCe "}},
      {AdShow::AdMore, {"ADShowMoreExciting "}},
      {AdShow::AdSideBar, {"onShowSideCardView "}},
      {AdShow::AdVibShort, {"onVibrateShort "}},
      {AdShow::AdVibLong, {"onVibrateLong "}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so the comparison covers just the commands of this one call. Whole
    // lists are compared, so an extra command or a changed order fails too; AdPause, for instance,
    // must send its two commands in the order given.
    std::size_t from = Sent().size();
    c.op();
    EXPECT_EQ(SentSince(from), c.sent);
  }
}

TEST_F(AdShowTest, AlertsAndTranslationsFollowTheLanguageAtTheTimeOfTheCall) {
  LanguageManager::mLanguage = Language::Chinese;
  std::size_t from = Sent().size();
  AdShow::AdAlert("金币不足", "Not enough coins");
  // Returns the text for the current language and sends nothing, which is why the list at the end
  // holds the two alerts and no more.
  EXPECT_EQ(AdShow::AdFanYi("是", "Yes"), "是");
  LanguageManager::mLanguage = Language::English;
  AdShow::AdAlert("金币不足", "Not enough coins");
  EXPECT_EQ(AdShow::AdFanYi("是", "Yes"), "Yes");
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"ADShowAlert 金币不足", "ADShowAlert Not enough coins"}));
}

TEST_F(AdShowTest, QuitFromRunsTheActionTheChannelChooses) {
  // The last case has no showExit at all and must behave as if it were false.
  struct Case {
    const char* channel;
    std::string ran;
  } cases[] = {{R"({"showExit":true})", "dialog"}, {R"({"showExit":false})", "exit"}, {"{}", "exit"}};
  for (const Case& c : cases) {
    // The actions append to this string, so running both, or one of them twice, shows up as a
    // longer text. They hold it by reference, so the answer has to be delivered within the same
    // pass of the loop.
    std::string ran;
    AdShow::AdQuitFrom([&] { ran += "dialog"; }, [&] { ran += "exit"; });
    EXPECT_TRUE(ran.empty()) << "nothing before the answer";
    Deliver("callChannel", c.channel);
    EXPECT_EQ(ran, c.ran) << c.channel;
  }
  AdShow::AdQuitFrom(nullptr, nullptr);
  Deliver("callChannel", R"({"showExit":true})");  // empty actions are skipped
}

TEST_F(AdShowTest, IsOppoLogsTheChannelAndActsForOppoOnly) {
  int runs = 0;
  // One run in total means the name has to match exactly: "oppo_rpk" starts the same way but does
  // not run the action. The name is logged for all three channels.
  for (const char* channel : {"oppo", "oppo_rpk", "vivo"}) {
    AdShow::AdIsOppo([&] { ++runs; });
    Deliver("callChannel", std::string(R"({"channelName":")") + channel + R"("})");
    EXPECT_TRUE(log.Contains(channel));
  }
  EXPECT_EQ(runs, 1);
}

TEST_F(AdShowTest, DayDifferenceCountsCalendarDates) {
  using namespace std::chrono;
  // Builds a local time from a calendar date and a time of day, which keeps the table below
  // readable.
  auto at = [](int y, unsigned m, unsigned d, int h, int min = 0) {
    return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
  };
  // Only the dates count, not the hours between them: 23:00 to 01:00 the next day is two hours but
  // one day, and the reverse is -1. From 31 December 2023 to 1 March 2024 it is 1 + 31 + 29 = 61,
  // as 2024 is a leap year.
  struct Case {
    AdShow::DateTime start, end;
    int days;
  } cases[] = {
      {at(2024, 3, 1, 23), at(2024, 3, 2, 1), 1},
      {at(2024, 3, 2, 8), at(2024, 3, 2, 23, 59), 0},
      {at(2024, 3, 2, 1), at(2024, 3, 1, 23), -1},
      {at(2023, 12, 31, 12), at(2024, 3, 1, 0), 61},
  };
  for (const Case& c : cases) EXPECT_EQ(AdShow::AdDayDiff(c.start, c.end), c.days);
  // The line logged for the first case. It puts the end before the start, so it reads as end minus
  // start equals days.
  EXPECT_TRUE(log.Contains("2024-03-02 01:00:00-2024-03-01 23:00:00=1"));
}

TEST_F(AdShowTest, EveryAnswerSetsEveryActiveIconAndAHiddenOneStaysHidden) {
  auto* a = Make<AdShowIcon>("IconA");
  auto* b = Make<AdShowIcon>("IconB");
  std::size_t from = Sent().size();
  // Has to come before the first answer, because the requests are sent from Start and an answer
  // needs a request waiting for it.
  Frame();  // their Start sends one request each
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"onChannelInfo ", "onChannelInfo "}));

  // One answer hides both icons, although each of them sent a request of its own. The second
  // request is still open and takes the next answer.
  Deliver("callChannel", R"({"showAdIcon":false})");
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  // The second answer no longer finds them.
  Deliver("callChannel", R"({"showAdIcon":true})");
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(AdShowTest, ToggleComponentsReadTheirOwnFlag) {
  // A flag missing from the record counts as false, so the last two cases hide the icon and the
  // side bar. The turn component goes by the channel name instead: shown for vivo and honor,
  // hidden for the two oppo names.
  struct Case {
    const char* channel;
    bool icon, sideBar, turn;
  } cases[] = {
      {R"({"showAdIcon":true,"showSideCard":false,"channelName":"vivo"})", true, false, true},
      {R"({"showAdIcon":false,"showSideCard":true,"channelName":"oppo_o_rpk"})", false, true, false},
      {R"({"channelName":"oppo"})", false, false, false},
      {R"({"channelName":"honor"})", false, false, true},
  };
  for (const Case& c : cases) {
    // Each case needs a new world, because an object hidden by one answer is not found by the
    // next. The host link and the receiver go with the old world, so both are set up again before
    // the components are made.
    engine::World::Reset();
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    engine::World::Instance().CreateGameObject("Receiver")->AddComponent<ClientIdeMessage>();
    auto* icon = Make<AdShowIcon>("Icon");
    auto* side = Make<AdShowSideBar>("Side");
    auto* turn = Make<AdShowTurn>("Turn");
    // Runs the Start of all three, so that their requests are waiting when the answers arrive.
    Frame();
    // Three requests, and each answer goes to its own kind: three answers.
    for (int i = 0; i < 3; ++i) Deliver("callChannel", c.channel);
    EXPECT_EQ(icon->gameObject().activeSelf(), c.icon) << c.channel;
    EXPECT_EQ(side->gameObject().activeSelf(), c.sideBar) << c.channel;
    EXPECT_EQ(turn->gameObject().activeSelf(), c.turn) << c.channel;
  }
}

TEST_F(AdShowTest, ViewShowsItsEntriesAndTheMailInTheGameLanguage) {
  engine::World& w = engine::World::Instance();
  engine::GameObject* policy = w.CreateGameObject("policyButton");
  engine::GameObject* more = w.CreateGameObject("moreButton");
  engine::GameObject* res = w.CreateGameObject("resButton");
  // The view gets just the game objects and has to find the Button on them itself. These pointers
  // are kept so that the test can click.
  auto* policyButton = policy->AddComponent<engine::Button>();
  auto* moreButton = more->AddComponent<engine::Button>();
  auto* mail = w.CreateGameObject("emailText")->AddComponent<engine::Text>();
  // Set before the view wakes, as the scene data would.
  engine::GameObject* holder = w.CreateGameObject("Holder");
  holder->SetActive(false);
  auto* view = holder->AddComponent<AdShowView>();
  view->policyButton = policy;
  view->moreButton = more;
  view->resButton = res;
  view->emailText = mail;
  holder->SetActive(true);
  LanguageManager::mLanguage = Language::Chinese;
  Frame();
  // Each entry follows its own flag: ysclBtn the policy button, moreGames the second one,
  // showLogout the third and showMail the mail text. One flag is false so that a view which shows
  // everything would fail.
  Deliver("callChannel", R"({"ysclBtn":true,"moreGames":false,"showLogout":true,"showMail":true,"mail":"a@b"})");
  EXPECT_TRUE(policy->activeSelf());
  EXPECT_FALSE(more->activeSelf());
  EXPECT_TRUE(res->activeSelf());
  EXPECT_TRUE(mail->gameObject().activeSelf());
  EXPECT_EQ(mail->text, "客服邮箱:a@b");

  // Counted from here, so that the request sent when the view started is left out.
  std::size_t from = Sent().size();
  policyButton->onClick.Invoke();
  // This button is hidden by now, but Invoke calls its handlers directly, so the test shows that
  // they are attached whether or not the entry is visible.
  moreButton->onClick.Invoke();
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"YinSiZhengCe ", "ADShowMoreExciting "}));

  LanguageManager::mLanguage = Language::English;
  // Applies the record received earlier once more, without another answer from the host, and the
  // mail text is built again in the new language.
  view->Apply(receiver->StoredChannel());
  EXPECT_EQ(mail->text, "Email:a@b");
}

TEST_F(AdShowTest, NotBtnViewAsksForAnIconAdOnStart) {
  std::size_t from = Sent().size();
  Make<AdShowNotBtnView>("IconAd");
  // The command goes out from Start, so nothing is sent until a frame has run. The expected text
  // is compared letter by letter, including the spelling of the command.
  Frame();
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"showIconNavtive 0_100"}));
}

}  // namespace
