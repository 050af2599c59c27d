// The pause menu and the settings: the clock they stop and start, the stamina rule of restart,
// and what the host's channel record shows or hides.
#include "core/bk_music.h"
#include "engine/audio/audio_output.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/brawn_panel.h"
#include "ui/panels/exit_panel.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/logout_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/setting_panel.h"
#include "ui/stamina_count.h"

namespace deckhand {
namespace {

// Shows the pause and settings panels on the fixture's loop and checks what their buttons do to
// the time scale, the profile, the scene manager, the audio output and the messages sent to the
// host. PauseTest uses the shell fixture as it is, while SettingsTest adds helpers that open the
// panel and write the channel record. A settings test usually opens the panel, delivers that
// record through AnswerChannels as the host's reply, and only then looks at the buttons. Mark
// notes a place in the sent messages, so that counts cover just what follows it.
class PauseTest : public testing::ShellFixture {};

TEST_F(PauseTest, PausingStopsTheClockAndAsksForTheTwoPausePlacementsInOrder) {
  std::size_t mark = Mark();
  ui().ShowPanel<PausePanel>();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_GE(Sent().size(), mark + 2);
  std::vector<std::string> names;
  for (std::size_t i = mark; i < Sent().size(); ++i) {
    const auto& c = Sent()[i];
    // Channel queries are left out, so only the placements and their order are compared. A command
    // without a parameter keeps the joining space, hence the trailing one in the expected
    // "TestADInterstitial ".
    if (c.command != "onChannelInfo") names.push_back(c.command + " " + c.parameter);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ADShowNative 101", "TestADInterstitial "}));
}

TEST_F(PauseTest, ThePauseMenuAppearsFullyWhileTheClockIsStopped) {
  PausePanel* pause = ui().ShowPanel<PausePanel>();
  // Half a second passes at time scale 0. An appearance that counted game time would stand still
  // here and leave the panel transparent.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(pause->panelCanvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(pause->restartBtn->transform().localScale().x, 1.0f) << "its buttons need no game time";
}

// Where stamina is spent, the player sees how much there is: beside restart in the pause menu and
// on the menu's play button, read when shown and following every change while shown.
TEST_F(PauseTest, TheStaminaShowsWhereItIsSpentAndFollowsTheProfile) {
  profile().SetBrawns(7);
  PausePanel* pause = ui().ShowPanel<PausePanel>();
  Frame();
  engine::Transform* pill = pause->restartBtn->transform().Find("Stamina/Count");
  ASSERT_NE(pill, nullptr);
  auto* count = pill->gameObject().GetComponent<engine::Text>();
  ASSERT_NE(count, nullptr);
  EXPECT_NE(pill->gameObject().GetComponent<StaminaCount>(), nullptr);
  EXPECT_EQ(count->text, "7");
  // No frame runs between the change and the check, so the text must be updated by the change
  // itself and not by a later frame.
  profile().AddBrawns(-1);
  EXPECT_EQ(count->text, "6");
  profile().SetBrawns(12);
  EXPECT_EQ(count->text, "12");
  pause->Resume();
  Seconds(0.5f);

  MainPanel* menu = ui().ShowPanel<MainPanel>();
  Frame();
  engine::Transform* play = menu->playOneBtn->transform().Find("Stamina/Count");
  ASSERT_NE(play, nullptr);
  auto* onPlay = play->gameObject().GetComponent<engine::Text>();
  // Compared with the profile and not with 12, so the check is about the text agreeing with the
  // profile at the moment of showing.
  EXPECT_EQ(onPlay->text, std::to_string(profile().Brawns()));
  profile().SetBrawns(3);
  EXPECT_EQ(onPlay->text, "3");
}

TEST_F(PauseTest, RestartWithNoStaminaRunsTimeAgainAndOffersStaminaOnTopSpendingNothing) {
  profile().SetBrawns(0);
  PausePanel* pause = ui().ShowPanel<PausePanel>();
  Seconds(0.5f);
  Tap(*pause->restartBtn);
  Frame();
  // The clock runs again even though the restart was refused and the pause menu is still open.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(profile().Brawns(), 0);
  EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
  ASSERT_NE(ui().FindPanel("PausePanel"), nullptr) << "the pause menu stays open";
  EXPECT_TRUE(pause->gameObject().activeSelf());
  BasePanel* brawn = ui().FindPanel("BrawnPanel");
  ASSERT_NE(brawn, nullptr);
  engine::Transform* canvas = ui().canvasTrans.Get();
  // The canvas's last child lies over its siblings, so the stamina panel has to be that child to
  // cover the pause menu.
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), &brawn->transform()) << "on top";
}

TEST_F(PauseTest, RestartWithStaminaSpendsOneAndReloadsThroughTheLoadingScene) {
  profile().SetBrawns(3);
  // Called directly and not tapped, so no frames run afterwards and the load can still be seen as
  // pending.
  ui().ShowPanel<PausePanel>()->Restart();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(profile().Brawns(), 2);
  EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
  EXPECT_EQ(ui().FindPanel("BrawnPanel"), nullptr);
}

TEST_F(PauseTest, ResumeAndHomeBothRunTheClockAgain) {
  ui().ShowPanel<PausePanel>()->Resume();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Leaves time for the resumed menu to fade and be removed, so the next ShowPanel starts without
  // it.
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("PausePanel"), nullptr);

  std::size_t mark = Mark();
  ui().ShowPanel<PausePanel>()->GoHome();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
  EXPECT_EQ(CountSent("ADShowNative", "106", mark), 1);
}

TEST_F(PauseTest, APanelFadingOutWhenThePauseOpensIsRemovedOnlyAfterResume) {
  ui().ShowPanel<GetCoinsPanel>();
  Seconds(0.5f);
  // A handle turns false once its panel is destroyed, so it can still be asked at the end, when a
  // plain pointer would dangle.
  engine::Handle<BasePanel> coins = ui().FindPanel("GetCoinsPanel");
  ui().HidePanel<GetCoinsPanel>();
  // Short enough that the fade is still under way when the pause stops the clock.
  Seconds(0.1f);
  PausePanel* pause = ui().ShowPanel<PausePanel>();
  // Two seconds would be ample for the fade if it did not count game time.
  Seconds(2.0f);
  EXPECT_TRUE(coins) << "its scaled fade waits while the game is paused";
  EXPECT_NE(ui().FindPanel("GetCoinsPanel"), nullptr);
  pause->Resume();
  Seconds(0.6f);
  EXPECT_FALSE(coins);
  EXPECT_EQ(ui().FindPanel("GetCoinsPanel"), nullptr);
}

class SettingsTest : public testing::ShellFixture {
 protected:
  // Runs a single frame and delivers no record, so the caller decides when the host answers and
  // can look at the panel before that.
  SettingPanel* Open() {
    SettingPanel* s = ui().ShowPanel<SettingPanel>();
    Frame();
    return s;
  }
  // Builds the host's JSON by joining strings. Nothing is escaped, so channel and mail must
  // contain no quotes or backslashes.
  static std::string Record(const std::string& channel, const std::string& mail, bool showMail, bool showLogout) {
    return "{\"channelName\":\"" + channel + "\",\"mail\":\"" + mail + "\",\"showMail\":" +
           (showMail ? "true" : "false") + ",\"showLogout\":" + (showLogout ? "true" : "false") + "}";
  }
  // Looks at the object's own switch only; a hidden parent does not make this false.
  static bool Shown(const engine::Component& c) { return c.gameObject().activeSelf(); }
};

TEST_F(SettingsTest, TheOppoChannelsShowNoAudioButtons) {
  struct Case {
    const char* channel;
    bool audioShown;
  };
  for (const Case& c : {Case{"oppo", false}, Case{"oppo_rpk", false}, Case{"oppo_o_rpk", false}, Case{"vivo", true},
                        Case{"test", true}}) {
    SCOPED_TRACE(c.channel);
    SettingPanel* s = Open();
    AnswerChannels(Record(c.channel, "", false, false));
    EXPECT_EQ(Shown(*s->musicCloseBtn), c.audioShown);
    EXPECT_EQ(Shown(*s->soundCloseBtn), c.audioShown);
    EXPECT_FALSE(Shown(*s->musicOpenBtn)) << "the template starts with music on";
    EXPECT_FALSE(Shown(*s->soundOpenBtn));
    EXPECT_EQ(Shown(*s->musicCloseBtn) || Shown(*s->musicOpenBtn) || Shown(*s->soundCloseBtn) ||
                  Shown(*s->soundOpenBtn),
              c.audioShown);
    EXPECT_EQ(s->audioHint->activeSelf(), !c.audioShown) << "the hint stands in for the buttons";
    // Each pass closes its panel and waits for it to go, so the next channel is tried on a panel
    // opened anew.
    ui().HidePanel<SettingPanel>();
    Seconds(0.6f);
  }
}

TEST_F(SettingsTest, TheSupportLineFollowsTheLanguageAndTheRecord) {
  struct Case {
    Language language;
    const char* mail;
    bool showMail;
    // The language picks the label and the mail follows it directly; an empty mail leaves the
    // label alone. The last case expects the text to be written even though the line is hidden.
    const char* line;
  };
  for (const Case& c : {Case{Language::English, "", true, "Email:"},
                        Case{Language::English, "help@deckhand.example", true, "Email:help@deckhand.example"},
                        Case{Language::Chinese, "help@deckhand.example", true, "客服邮箱:help@deckhand.example"},
                        Case{Language::Chinese, "", false, "客服邮箱:"}}) {
    SCOPED_TRACE(c.line);
    // Set before the panel opens, so the panel is built and answered in the language under test.
    LanguageManager::mLanguage = c.language;
    SettingPanel* s = Open();
    AnswerChannels(Record("test", c.mail, c.showMail, false));
    EXPECT_EQ(s->email->text, c.line);
    EXPECT_EQ(Shown(*s->email), c.showMail);
    ui().HidePanel<SettingPanel>();
    Seconds(0.6f);
  }
}

TEST_F(SettingsTest, LogoutIsOfferedOnlyWhenTheRecordAsks) {
  SettingPanel* s = Open();
  EXPECT_FALSE(Shown(*s->logoutBtn)) << "nothing offered before the host answers";
  AnswerChannels(Record("test", "", false, true));
  ASSERT_TRUE(Shown(*s->logoutBtn));
  Tap(*s->logoutBtn);
  auto* logout = dynamic_cast<LogoutPanel*>(ui().FindPanel("LogoutPanel"));
  ASSERT_NE(logout, nullptr);
  Seconds(0.8f);
  // Taken after the dialog has opened, so only what the yes button sends is counted.
  std::size_t mark = Mark();
  Tap(*logout->yesBtn);
  EXPECT_EQ(CountSent("onLogout", "", mark), 1);
  EXPECT_TRUE(logout->gameObject().activeSelf()) << "the dialog waits for the host";
}

TEST_F(SettingsTest, TheSoundSwitchTurnsTheEffectsAloneOffAndOn) {
  auto* music = engine::World::Instance().CreateGameObject("BKMusic")->AddComponent<BKMusic>();
  // Gives the new music object a frame before the switches are used.
  Frame();
  SettingPanel* s = Open();
  Seconds(0.5f);
  Tap(*s->soundCloseBtn);
  EXPECT_TRUE(Shown(*s->soundOpenBtn));
  EXPECT_FLOAT_EQ(profile().SoundValue(), 0.0f);
  EXPECT_FLOAT_EQ(profile().MusicValue(), 1.0f) << "the music plays on";
  EXPECT_FLOAT_EQ(engine::AudioOutput::Volume(), 1.0f);
  // All audio off, then the effects alone back on: heard again, the music still silent.
  Tap(*s->musicCloseBtn);
  EXPECT_TRUE(Shown(*s->soundOpenBtn)) << "all audio off reads as the effects off too";
  // The effects need the output volume back at 1, while the music must stay silent. That works
  // only because MusicValue is kept apart from the output volume and remains 0 here.
  Tap(*s->soundOpenBtn);
  EXPECT_TRUE(Shown(*s->soundCloseBtn));
  EXPECT_TRUE(Shown(*s->musicOpenBtn));
  EXPECT_FLOAT_EQ(profile().SoundValue(), 1.0f);
  EXPECT_FLOAT_EQ(profile().MusicValue(), 0.0f);
  EXPECT_FLOAT_EQ(engine::AudioOutput::Volume(), 1.0f);
  (void)music;
}

TEST_F(SettingsTest, TheMusicSwitchTurnsAllAudioOffAndOnAndSwapsItsButtons) {
  auto* music = engine::World::Instance().CreateGameObject("BKMusic")->AddComponent<BKMusic>();
  Frame();
  SettingPanel* s = Open();
  Seconds(0.5f);
  // Unlike the sound switch, this one takes the output volume down together with MusicValue, and
  // the second tap must bring both back to 1.
  Tap(*s->musicCloseBtn);
  EXPECT_FALSE(Shown(*s->musicCloseBtn));
  EXPECT_TRUE(Shown(*s->musicOpenBtn));
  EXPECT_FLOAT_EQ(engine::AudioOutput::Volume(), 0.0f);
  EXPECT_FLOAT_EQ(profile().MusicValue(), 0.0f);
  Tap(*s->musicOpenBtn);
  EXPECT_TRUE(Shown(*s->musicCloseBtn));
  EXPECT_FALSE(Shown(*s->musicOpenBtn));
  EXPECT_FLOAT_EQ(engine::AudioOutput::Volume(), 1.0f);
  EXPECT_FLOAT_EQ(profile().MusicValue(), 1.0f);
  (void)music;
}

TEST_F(SettingsTest, ExitGoesStraightToTheHostWhenTheChannelOffersNoDialog) {
  SettingPanel* s = Open();
  AnswerChannels(Record("test", "", false, false));
  Seconds(0.5f);
  std::size_t mark = Mark();
  Tap(*s->exitBtn);
  // The exit button needs an answer of its own: showExit in this second record decides between the
  // dialog and quitting at once.
  AnswerChannels("{\"channelName\":\"test\",\"showExit\":false}");
  EXPECT_EQ(CountSent("ADShowQuit", "", mark), 1);
  BasePanel* exit = ui().FindPanel("ExitPanel");
  // The panel may exist without being shown, so either no panel or an inactive one passes.
  EXPECT_TRUE(exit == nullptr || !exit->gameObject().activeInHierarchy()) << "no dialog is shown";
}

TEST_F(SettingsTest, ExitShowsTheDialogAndQuitsOnlyOnYes) {
  SettingPanel* s = Open();
  AnswerChannels(Record("test", "", false, false));
  Seconds(0.5f);
  std::size_t mark = Mark();
  Tap(*s->exitBtn);
  AnswerChannels("{\"channelName\":\"test\",\"showExit\":true}");
  auto* exit = dynamic_cast<ExitPanel*>(ui().FindPanel("ExitPanel"));
  ASSERT_NE(exit, nullptr);
  Seconds(0.8f);
  EXPECT_TRUE(exit->gameObject().activeInHierarchy());
  // Counted before the dialog is opened a second time, so one showing means one request.
  EXPECT_EQ(CountSent("ADShowNative", "101", mark), 1);
  EXPECT_EQ(CountSent("ADShowQuit", "", mark), 0);
  Tap(*exit->noBtn);
  EXPECT_EQ(CountSent("ADShowQuit", "", mark), 0);
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("ExitPanel"), nullptr);

  // The second round answers yes. The mark is still the one from before the first round, so the
  // final count of 1 also shows that the no button sent nothing.
  Tap(*s->exitBtn);
  AnswerChannels("{\"channelName\":\"test\",\"showExit\":true}");
  // Looked up again, because the first dialog has been removed and the old pointer must not be
  // used.
  exit = dynamic_cast<ExitPanel*>(ui().FindPanel("ExitPanel"));
  ASSERT_NE(exit, nullptr);
  Seconds(0.8f);
  Tap(*exit->yesBtn);
  EXPECT_EQ(CountSent("ADShowQuit", "", mark), 1);
}

TEST_F(SettingsTest, AnExitAnswerAfterTheDialogIsGoneShowsNothing) {
  ExitPanel* exit = UIManager::Instance().GetPanel<ExitPanel>();
  // Asks the host while the panel is alive; the panel is then destroyed before the answer comes.
  exit->ShowPanel();
  engine::World::Instance().Destroy(&exit->gameObject());
  // Lets the destruction take effect, so the answer arrives with no dialog left and must not bring
  // one back.
  Frame();
  AnswerChannels("{\"channelName\":\"test\",\"showExit\":true}");
  EXPECT_EQ(ui().FindPanel("ExitPanel"), nullptr);
}

}  // namespace
}  // namespace deckhand
