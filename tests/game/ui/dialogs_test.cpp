// The stamina and unlock dialogs' video rewards, and the reward notice's picture and callback.
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/brawn_panel.h"
#include "ui/panels/tips_panel.h"
#include "ui/panels/unlock_panel.h"

namespace deckhand {
namespace {

// The reward tests share one path: a tap sends TestADShowVideo with a tag, Deliver plays the
// answer ("callMsg" for watched, "callFail" for not), and the game replies with ADShowAlert. Mark
// notes a place in the sent messages so that CountSent counts from there on.
class DialogsTest : public testing::ShellFixture {
 protected:
  template <typename T>
  T* Open() {
    T* p = ui().ShowPanel<T>();
    Seconds(0.8f);  // the buttons bounce in
    return p;
  }
};

TEST_F(DialogsTest, WatchedStaminaAddsTenWithoutACapAndCloses) {
  // Starting at the maximum makes a cap visible: a clamped reward would leave BrawnsMax instead of
  // BrawnsMax + 10.
  profile().SetBrawns(profile().BrawnsMax);
  auto* brawn = Open<BrawnPanel>();
  std::size_t mark = Mark();
  Tap(*brawn->freeBtn);
  EXPECT_EQ(CountSent("TestADShowVideo", "Brawns", mark), 1);
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Brawns(), profile().BrawnsMax + 10);
  EXPECT_EQ(CountSent("ADShowAlert", "Congratulations on successfully get 10 brawns!", mark), 1);
  // The dialog takes a moment to close, so the panel is looked up after that time and not right
  // after the answer.
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("BrawnPanel"), nullptr);
}

TEST_F(DialogsTest, UnwatchedStaminaLeavesStaminaAndDialog) {
  LanguageManager::mLanguage = Language::Chinese;
  profile().SetBrawns(2);
  auto* brawn = Open<BrawnPanel>();
  std::size_t mark = Mark();
  Tap(*brawn->freeBtn);
  Deliver("callFail", "skipped");
  EXPECT_EQ(profile().Brawns(), 2);
  EXPECT_EQ(CountSent("ADShowAlert", "领取体力失败!", mark), 1);
  // Longer than the 0.6 seconds allowed for closing above, so a dialog that had begun to close
  // would be gone by now.
  Seconds(1.0f);
  EXPECT_EQ(ui().FindPanel("BrawnPanel"), brawn);
}

TEST_F(DialogsTest, AStaminaAnswerAfterTheDialogClosedStillPaysOnce) {
  profile().SetBrawns(0);
  auto* brawn = Open<BrawnPanel>();
  Tap(*brawn->freeBtn);
  // The dialog goes away while the video's answer is still due, so paying the reward must not
  // depend on the panel being there.
  Tap(*brawn->noBtn);
  Seconds(1.0f);
  ASSERT_EQ(ui().FindPanel("BrawnPanel"), nullptr);
  Deliver("callMsg", "ok");
  // One tap earns one reward: the second answer finds nothing waiting, and the total is 10, not
  // 20.
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Brawns(), 10);
}

TEST_F(DialogsTest, UnlockAddsOneLevelForAWatchedVideoAndNothingOtherwise) {
  profile().SetLevels(3);
  auto* unlock = Open<UnlockPanel>();
  std::size_t mark = Mark();
  Tap(*unlock->unLockBtn);
  EXPECT_EQ(CountSent("TestADShowVideo", "unLock", mark), 1);
  Deliver("callFail", "x");
  EXPECT_EQ(profile().Levels(), 3);
  EXPECT_EQ(CountSent("ADShowAlert", "Unlock level failed!", mark), 1);
  // The failed attempt leaves the same dialog open, and the second tap below has to start a new
  // request from it.
  Seconds(0.5f);
  ASSERT_EQ(ui().FindPanel("UnlockPanel"), unlock);

  Tap(*unlock->unLockBtn);
  Deliver("callMsg", "ok");
  EXPECT_EQ(profile().Levels(), 4);
  // Still counted from the mark set before the first attempt, so a success alert sent after the
  // failure would make this 2.
  EXPECT_EQ(CountSent("ADShowAlert", "Congratulations on successfully unlocking the next level!", mark), 1);
  Seconds(0.6f);
  EXPECT_EQ(ui().FindPanel("UnlockPanel"), nullptr);
}

TEST_F(DialogsTest, TheNoticeShowsTheStaminaPictureOnlyForTypeTwo) {
  auto* tips = Open<TipsPanel>();
  ASSERT_EQ(tips->sprites.size(), 2u);
  struct Case {
    int type;
    int picture;
  };
  // Type 2 sits between others that use picture 0, so the picture and its size have to change
  // there and change back afterwards.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 0}}) {
    SCOPED_TRACE(c.type);
    tips->UpdateContext(c.type, 250, nullptr);
    const engine::Sprite& want = tips->sprites[c.picture];
    EXPECT_EQ(tips->image->sprite.name(), want.name());
    EXPECT_EQ(tips->countText->text, "250");
    // The image object is resized to the sprite's own rectangle, so a size kept from the previous
    // picture would fail here if the two differ.
    auto* rt = tips->image->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, want.rect.width) << "natural size";
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, want.rect.height);
  }
}

TEST_F(DialogsTest, AcknowledgingRunsTheCallbackOnceAndANewNoticeHasNone) {
  auto* tips = Open<TipsPanel>();
  int calls = 0;
  tips->UpdateContext(1, 100, [&calls] { ++calls; });
  Tap(*tips->getBtn);
  // The first tap uses up the callback, so this one must not run it again even though the button
  // can still be tapped.
  Tap(*tips->getBtn);  // a second tap while it fades out
  EXPECT_EQ(calls, 1);
  Seconds(0.6f);
  ASSERT_EQ(ui().FindPanel("TipsPanel"), nullptr);

  // Opened anew: the callback of the notice before it must not carry over. The two-argument form
  // sets none, so the tap below has nothing to run and calls stays 1.
  tips = Open<TipsPanel>();
  tips->UpdateContext("Starter pack", tips->sprites[0]);
  EXPECT_FALSE(tips->GetAction);
  Tap(*tips->getBtn);
  EXPECT_EQ(calls, 1);
}

TEST_F(DialogsTest, TheTitleFormWithoutACallbackKeepsTheOneSetBefore) {
  auto* tips = Open<TipsPanel>();
  int calls = 0;
  tips->UpdateContext("A", tips->sprites[1], [&calls] { ++calls; });
  // Replaces the title and picture but leaves the callback given with "A", which the tap then
  // runs.
  tips->UpdateContext("B", tips->sprites[0]);
  EXPECT_EQ(tips->countText->text, "B");
  Tap(*tips->getBtn);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace deckhand
