// Free coins and the starter pack: what a watched, a skipped and a late video answer pay, and
// the alerts in the language in force.
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/pack_panel.h"
#include "ui/panels/tips_panel.h"
#include "ui/rewarded_video.h"

namespace deckhand {
namespace {

// Drives the free-coins and starter-pack panels through a whole rewarded video: a tap sends a host
// command, Deliver queues the host's answer and runs a frame, and the tests read the profile, the
// sent commands and the panels that result. A "callMsg" answer pays and a "callFail" answer only
// alerts. An answer uses up the waiting request, so repeated answers pay nothing more, while a
// request outlives the panel that made it. Mark is taken just before the step under test, so that
// CountSent ignores earlier commands. The Open helpers wait before returning because Tap aims at
// where a button is at that moment.
class RewardPanelsTest : public testing::ShellFixture {
 protected:
  GetCoinsPanel* OpenCoins() {
    GetCoinsPanel* p = ui().ShowPanel<GetCoinsPanel>();
    Seconds(0.8f);  // the buttons bounce in
    return p;
  }
  PackPanel* OpenPack() {
    PackPanel* p = ui().ShowPanel<PackPanel>();
    Seconds(0.8f);
    return p;
  }
};

TEST_F(RewardPanelsTest, AWatchedVideoPaysFiveHundredOnceAndTheMenuShowsIt) {
  MainPanel* menu = ui().ShowPanel<MainPanel>();
  Frame();
  GetCoinsPanel* coins = OpenCoins();
  // Taken after the panel is open, so the counts below cover the tap and its answer alone.
  std::size_t mark = Mark();
  Tap(*coins->freeBtn);
  EXPECT_EQ(CountSent("TestADShowVideo", "Coins", mark), 1);
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 500);
  EXPECT_EQ(menu->coins->text, "500");
  EXPECT_EQ(CountSent("ADShowAlert", "Congratulations on successfully get 500 coins!", mark), 1);
  Deliver("callMsg", "ok");  // nothing waits any more
  EXPECT_EQ(profile().Coins(), 500);
  // 0.6 s is 36 frames, time for the panel to finish closing; it is looked up by name because the
  // old pointer must not be used once the panel is gone.
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("GetCoinsPanel"), nullptr) << "closed after paying";
}

// What the session bot counts as a video's coins: those paid while a watched video's grant runs,
// and no others (a customer's fee, a skipped video's nothing).
TEST_F(RewardPanelsTest, CoinsGrantedByAWatchedVideoAreSeenAsAVideosReward) {
  std::vector<std::pair<std::int32_t, bool>> changes;
  // The flag holds only while a grant runs, so it has to be sampled inside the callback; read
  // after Deliver it would already be false again, as the last check shows.
  auto id = BrawnManager::coinsChanged.Subscribe([&](std::int32_t now) { changes.push_back({now, GrantingVideoReward()}); });
  profile().AddCoins(150);
  Tap(*OpenCoins()->freeBtn);
  Deliver("callMsg", "ok");
  Seconds(0.8f);
  Tap(*OpenCoins()->freeBtn);
  Deliver("callFail", "closed early");
  // The subscription sits on a static event and its callback holds a reference to the local
  // vector, so it is dropped before the ASSERT below, which could leave the test early.
  BrawnManager::coinsChanged.Unsubscribe(id);
  // Two changes from three actions: the fee and the watched video. The skipped video does not
  // raise the event at all, not even with an unchanged balance.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], (std::pair<std::int32_t, bool>{150, false}));
  // 150 from the fee plus 500 from the video makes 650; the event carries the new balance, not the
  // amount added.
  EXPECT_EQ(changes[1], (std::pair<std::int32_t, bool>{650, true}));
  EXPECT_FALSE(GrantingVideoReward());
}

TEST_F(RewardPanelsTest, FreeCoinsCanBeTakenAgainAndEachTimePaysFiveHundred) {
  for (int round = 1; round <= 3; ++round) {
    Tap(*OpenCoins()->freeBtn);
    Deliver("callMsg", "ok");
    EXPECT_EQ(profile().Coins(), 500 * round);
    // Lets the paid panel close, so that the next round opens it again and makes its own request.
    Seconds(0.6f);
  }
}

TEST_F(RewardPanelsTest, InTheHubTheBalanceShowsAtOnceAndAHiddenMenuIsMadeForItsText) {
  GamePanel* hud = ui().ShowPanel<GamePanel>();
  Frame();
  Tap(*OpenCoins()->freeBtn);
  Deliver("callMsg", "ok");
  EXPECT_EQ(hud->moneyCount->text, "500");
  // Only the HUD was shown, so a menu found here was made by the payout. The cast gives null for a
  // missing panel as well as for one of another type.
  auto* menu = dynamic_cast<MainPanel*>(ui().FindPanel("MainPanel"));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->coins->text, "500");
}

TEST_F(RewardPanelsTest, ASkippedVideoPaysNothingAlertsInTheCurrentLanguageAndKeepsThePanel) {
  struct Case {
    Language language;
    const char* alert;
  };
  for (const Case& c : {Case{Language::English, "Failed to collect coins!"}, Case{Language::Chinese, "领取金币失败!"}}) {
    SCOPED_TRACE(c.alert);
    // Set for each case, since the alert's text follows the language in force and the fixture
    // starts in English.
    LanguageManager::mLanguage = c.language;
    GetCoinsPanel* coins = OpenCoins();
    std::size_t mark = Mark();
    Tap(*coins->freeBtn);
    Deliver("callFail", "closed early");
    EXPECT_EQ(profile().Coins(), 0);
    EXPECT_EQ(CountSent("ADShowAlert", c.alert, mark), 1);
    EXPECT_EQ(CountSentNamed("ADShowAlert", mark), 1) << "one text, in one language";
    // Longer than the 0.6 s a paid panel is given to close, so a delayed close would show up here.
    Seconds(1.0f);
    EXPECT_EQ(ui().FindPanel("GetCoinsPanel"), coins);
    EXPECT_TRUE(coins->gameObject().activeInHierarchy());
    // Closed by hand, because a skipped video leaves the panel open and the next case needs a
    // fresh one.
    ui().HidePanel<GetCoinsPanel>();
    Seconds(0.6f);
  }
}

TEST_F(RewardPanelsTest, AnAnswerAfterThePanelIsGoneStillPaysExactlyOnce) {
  GetCoinsPanel* coins = OpenCoins();
  Tap(*coins->freeBtn);
  // Closes the panel while its request is still waiting; from here on the pointer in coins is not
  // used.
  Tap(*coins->noBtn);
  Seconds(1.0f);
  ASSERT_EQ(ui().FindPanel("GetCoinsPanel"), nullptr);
  std::size_t mark = Mark();
  Deliver("callMsg", "ok");
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 500);
  EXPECT_EQ(CountSent("ADShowAlert", "Congratulations on successfully get 500 coins!", mark), 1);
  EXPECT_EQ(ui().FindPanel("GetCoinsPanel"), nullptr) << "nothing reopened";
}

TEST_F(RewardPanelsTest, TwoQuickTapsAskTwiceButOneVideoPaysOnce) {
  GetCoinsPanel* coins = OpenCoins();
  std::size_t mark = Mark();
  Tap(*coins->freeBtn);
  Tap(*coins->freeBtn);
  EXPECT_EQ(CountSent("TestADShowVideo", "Coins", mark), 2);
  Deliver("callMsg", "ok");
  // Both taps asked the host, yet the first answer settles everything that waits, so the second
  // adds nothing: 500, not 1000.
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 500);
}

TEST_F(RewardPanelsTest, ThePackPaysOnceShowsItsNoticeAndIsThenClaimed) {
  PackPanel* pack = OpenPack();
  ASSERT_TRUE(pack->getPackBtn->gameObject().activeSelf());
  // Starting from 3 tells adding from overwriting: the pack's 20 must give 23.
  profile().SetBrawns(3);
  std::size_t mark = Mark();
  Tap(*pack->getPackBtn);
  EXPECT_TRUE(log.Contains("获得礼包"));
  EXPECT_EQ(CountSent("TestADShowVideo", "GetPackItem", mark), 1);
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 2000);
  EXPECT_EQ(profile().Brawns(), 23);
  // The claim is also written to the preferences under this key, not just shown on the panel.
  EXPECT_EQ(engine::Prefs::Instance().GetInt("FishPackGetState"), 1);
  EXPECT_FALSE(pack->getPackBtn->gameObject().activeSelf());
  EXPECT_TRUE(pack->claimedText->activeSelf());

  auto* tips = dynamic_cast<TipsPanel*>(ui().FindPanel("TipsPanel"));
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->countText->text, "Starter pack");
  // The notice must carry the pack's own picture, compared by sprite name.
  EXPECT_EQ(tips->image->sprite.name(), pack->itemSprite.name());
  // The notice needs its opening time too before its button can be tapped.
  Seconds(0.8f);
  Tap(*tips->getBtn);
  auto* menu = dynamic_cast<MainPanel*>(ui().FindPanel("MainPanel"));
  ASSERT_NE(menu, nullptr) << "acknowledging refreshes the menu's balance";
  EXPECT_EQ(menu->coins->text, "2000");
  Seconds(1.5f);
  EXPECT_EQ(ui().FindPanel("PackPanel"), nullptr) << "collected: the pack's panel closes with the notice";

  PackPanel* again = OpenPack();
  Tap(*again->getPackBtn);  // hidden now: the tap finds nothing
  // With the button hidden no request was made, so this answer finds nothing waiting and the
  // balance stays at 2000.
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 2000);
}

TEST_F(RewardPanelsTest, AClaimedPackOpensWithoutItsClaimButtonAndCannotBeGrantedAgain) {
  // Marks the pack as claimed without paying anything, which is why the balance is still 0 at the
  // end.
  profile().GetPack();
  PackPanel* pack = OpenPack();
  EXPECT_FALSE(pack->getPackBtn->gameObject().activeSelf());
  EXPECT_TRUE(pack->claimedText->activeSelf());
  // Called directly, past the hidden button, to show that the grant itself refuses a claimed pack:
  // no coins and no notice.
  PackPanel::GrantPack(pack->itemSprite);
  EXPECT_EQ(profile().Coins(), 0);
  EXPECT_EQ(ui().FindPanel("TipsPanel"), nullptr);
}

TEST_F(RewardPanelsTest, ASkippedPackVideoAlertsAndGrantsNothing) {
  LanguageManager::mLanguage = Language::Chinese;
  PackPanel* pack = OpenPack();
  std::size_t mark = Mark();
  Tap(*pack->getPackBtn);
  Deliver("callFail", "x");
  EXPECT_EQ(CountSent("ADShowAlert", "获得礼包奖励失败!", mark), 1);
  EXPECT_EQ(profile().Coins(), 0);
  EXPECT_FALSE(profile().IsGetPack());
  // The claim button stays, so the player can try the video again.
  EXPECT_TRUE(pack->getPackBtn->gameObject().activeSelf());
}

TEST_F(RewardPanelsTest, APackAnswerAfterThePanelIsGoneStillGrantsItOnce) {
  PackPanel* pack = OpenPack();
  Tap(*pack->getPackBtn);
  Tap(*pack->closeBtn);
  Seconds(1.0f);
  ASSERT_EQ(ui().FindPanel("PackPanel"), nullptr);
  Deliver("callMsg", "ok");
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Coins(), 2000);
  EXPECT_TRUE(profile().IsGetPack());
  // The notice does not need the pack's panel: it opens although that panel is gone.
  EXPECT_NE(ui().FindPanel("TipsPanel"), nullptr);
}

}  // namespace
}  // namespace deckhand
