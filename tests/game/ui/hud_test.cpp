// The boat's HUD through real fingers: the held flags the movement reads, the per-frame touch
// rules of its buttons, the counters, and the buttons that open the menus.
#include <memory>

#include "fishing/player_inventory.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/game_button.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/pack_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/setting_panel.h"

namespace deckhand {
namespace {

// Fingers are fed in as raw pointer events, and a frame has to run before the buttons notice them.
// The helpers pair each event with one frame, which the exact event counts in the touch tests rely
// on.
class HudTest : public testing::ShellFixture {
 protected:
  // The extra frame lets the new panel finish setting up before a test presses or listens to its
  // buttons.
  GamePanel* OpenHud() {
    GamePanel* hud = ui().ShowPanel<GamePanel>();
    Frame();
    return hud;
  }
  static void Press(const engine::Handle<GameButton>& b, int finger) {
    engine::Input::FeedPointerDown(finger, CentreOf(*b));
    Frame();
  }
  // Lifts the finger at the button's centre, wherever it was before. A release somewhere else has
  // to be fed by hand.
  static void Release(const engine::Handle<GameButton>& b, int finger) {
    engine::Input::FeedPointerUp(finger, CentreOf(*b));
    Frame();
  }
};

TEST_F(HudTest, EachControlHoldsItsFlagWhilePressed) {
  GamePanel* hud = OpenHud();
  // Member pointers let one loop drive all three controls. EnterBtnUp goes by the same rule as the
  // other two despite its name: true while the button is held, false once it is let go.
  struct Case {
    const char* name;
    engine::Handle<GameButton> GamePanel::*button;
    bool GamePanel::*flag;
  };
  for (const Case& c : {Case{"left", &GamePanel::leftBtn, &GamePanel::LeftBtnDown},
                        Case{"right", &GamePanel::rightBtn, &GamePanel::RightBtnDown},
                        Case{"enter", &GamePanel::enterBtn, &GamePanel::EnterBtnUp}}) {
    SCOPED_TRACE(c.name);
    Press(hud->*c.button, 0);
    EXPECT_TRUE(hud->*c.flag);
    Frame(10);
    EXPECT_TRUE(hud->*c.flag) << "held, not clicked";
    Release(hud->*c.button, 0);
    EXPECT_FALSE(hud->*c.flag);
  }
}

TEST_F(HudTest, LeftAndRightHeldTogetherSetBothFlags) {
  GamePanel* hud = OpenHud();
  // Each thumb needs its own finger id. Lifting finger 0 may clear only the left flag while finger
  // 1 keeps the right one set.
  Press(hud->leftBtn, 0);
  Press(hud->rightBtn, 1);
  EXPECT_TRUE(hud->LeftBtnDown);
  EXPECT_TRUE(hud->RightBtnDown);
  Release(hud->leftBtn, 0);
  EXPECT_FALSE(hud->LeftBtnDown);
  EXPECT_TRUE(hud->RightBtnDown) << "the other thumb still holds right";
  Release(hud->rightBtn, 1);
  EXPECT_FALSE(hud->RightBtnDown);
}

TEST_F(HudTest, ReleasingAfterSlidingOffStillLetsGo) {
  GamePanel* hud = OpenHud();
  Press(hud->leftBtn, 0);
  // The finger leaves the button before it is lifted, so the release happens at a point the button
  // does not cover. A flag left set here would keep the boat's control held with no finger on it.
  engine::Input::FeedPointerMove(0, {960, 540});
  Frame(3);
  engine::Input::FeedPointerUp(0, {960, 540});
  Frame();
  EXPECT_FALSE(hud->LeftBtnDown);
}

// Counts the three touch events of one button. The subscriptions keep this object's address, so it
// must stay where it is while frames are running.
struct TouchCounts {
  int down = 0, drag = 0, up = 0;
  void Listen(GameButton& b) {
    b.onTouchDown.Subscribe([this] { ++down; });
    b.onTouchDrag.Subscribe([this] { ++drag; });
    b.onTouchUp.Subscribe([this] { ++up; });
  }
};

TEST_F(HudTest, ASingleTouchSlidingOffAButtonRaisesTouchUpEveryFrameItIsElsewhere) {
  GamePanel* hud = OpenHud();
  TouchCounts left;
  left.Listen(*hud->leftBtn);

  // The frame inside Press raises the single touch-down and no drag, so the four frames that
  // follow account for exactly four drags.
  Press(hud->leftBtn, 0);
  EXPECT_EQ(left.down, 1);
  Frame(4);
  EXPECT_EQ(left.drag, 4) << "held still on the button";
  EXPECT_EQ(left.up, 0);

  engine::Input::FeedPointerMove(0, {960, 540});  // the middle of the screen: nothing of the HUD
  // A lone finger away from the button counts as a release in each frame, not just once: five
  // frames give five touch-ups, and the drags stay at four.
  Frame(5);
  EXPECT_EQ(left.up, 5);
  EXPECT_EQ(left.drag, 4);

  // Coming back resumes dragging without a fresh press, so two more frames bring the drags from 4
  // to 6.
  engine::Input::FeedPointerMove(0, CentreOf(*hud->leftBtn));
  Frame(2);
  EXPECT_EQ(left.up, 5) << "back on the button: no release";
  EXPECT_EQ(left.drag, 6);
}

TEST_F(HudTest, WithTwoFingersATouchElsewhereIsIgnored) {
  GamePanel* hud = OpenHud();
  TouchCounts left, right;
  left.Listen(*hud->leftBtn);
  right.Listen(*hud->rightBtn);
  Press(hud->leftBtn, 0);
  EXPECT_EQ(right.up, 1) << "one finger, not on it: a release";
  // The single-finger frame in Press has already released the right button once. Clearing that
  // leaves only the frames with two fingers down to be counted.
  right.up = 0;
  // From here two fingers are down, and the stray one must not release either button. The left one
  // goes on dragging for three frames under the first finger.
  engine::Input::FeedPointerDown(1, {960, 540});
  Frame(3);
  EXPECT_EQ(left.up, 0) << "the second finger is elsewhere, the first still on the button";
  EXPECT_EQ(left.drag, 3);
  EXPECT_EQ(right.up, 0) << "with two fingers a button answers only to fingers on it";
  EXPECT_EQ(right.down + right.drag, 0);
}

TEST_F(HudTest, AButtonUnderAnotherPanelIsNotTouched) {
  GamePanel* hud = OpenHud();
  TouchCounts pause;
  pause.Listen(*hud->pauseBtn);
  ui().ShowPanel<PausePanel>();  // its backdrop covers the whole HUD
  Frame();
  // The point is the button's own centre, so only the panel lying above can explain why the button
  // is not hit. The touch then counts as one elsewhere, which gives one touch-up.
  engine::Vec2 over = CentreOf(*hud->pauseBtn);
  engine::Input::FeedPointerDown(0, over);
  Frame();
  EXPECT_FALSE(hud->pauseBtn->IsOver(over));
  EXPECT_EQ(pause.down, 0);
  EXPECT_EQ(pause.up, 1);
}

TEST_F(HudTest, CountersShowTheCatchAndTheBalance) {
  profile().SetCoins(1234);
  GamePanel* hud = OpenHud();
  EXPECT_EQ(hud->fishCount->text, "0") << "no inventory in this scene";
  EXPECT_EQ(hud->scaledCount->text, "0");
  EXPECT_EQ(hud->moneyCount->text, "1234");

  auto* inventory = engine::World::Instance().CreateGameObject("Inventory")->AddComponent<PlayerInventory>();
  // The fish go straight into the lists, bypassing the inventory's add methods, and RefNum is then
  // asked to read the sizes: 2 unscaled and 1 scaled.
  inventory->GetUnscaledFishList().push_back(std::make_shared<FishItem>());
  inventory->GetUnscaledFishList().push_back(std::make_shared<FishItem>());
  inventory->GetScaledFishList().push_back(std::make_shared<FishItem>());
  hud->RefNum();
  EXPECT_EQ(hud->fishCount->text, "2");
  EXPECT_EQ(hud->scaledCount->text, "1");

  // No frame runs between this and the next check, so the label still shows the old balance.
  // ChangeCoins then reads 1234 + 66 = 1300 at once.
  profile().AddCoins(66);
  EXPECT_EQ(hud->moneyCount->text, "1234") << "refreshed on request only";
  hud->ChangeCoins();
  EXPECT_EQ(hud->moneyCount->text, "1300");
}

// Nobody refreshes the HUD or the menu by hand any more: the catch shows at once, the balance and
// the pack offer follow the profile (the balance at the next frame, also on a menu made hidden).
TEST_F(HudTest, TheCountersFollowTheCatchAndTheProfileByThemselves) {
  GamePanel* hud = OpenHud();
  auto* inventory = engine::World::Instance().CreateGameObject("Inventory")->AddComponent<PlayerInventory>();
  // Unlike the balance further down, the catch is checked without running a frame, so the labels
  // have to change within the call itself.
  inventory->AddUnScaledFish(std::make_shared<FishItem>());
  inventory->AddUnScaledFish(std::make_shared<FishItem>());
  EXPECT_EQ(hud->fishCount->text, "2");
  auto scaled = std::make_shared<FishItem>();
  scaled->scaled = true;
  inventory->AddScaledFish(scaled);
  EXPECT_EQ(hud->scaledCount->text, "1");
  // Taking a fish also removes it from its list, so the counters drop from 2 to 1 and from 1 to 0.
  inventory->getNextUnScaledFish();
  inventory->getNextScaledFish();
  EXPECT_EQ(hud->fishCount->text, "1") << "taking a fish is a change too";
  EXPECT_EQ(hud->scaledCount->text, "0");

  // Creates the menu without showing it, so it has to pick up later balance changes while hidden.
  auto* menu = ui().GetPanel<MainPanel>();
  EXPECT_EQ(menu->coins->text, "0") << "a menu made hidden shows the balance from the start";
  // Two changes before a single frame must end in their sum, 42, on both panels.
  profile().AddCoins(40);
  profile().AddCoins(2);
  Frame();
  EXPECT_EQ(hud->moneyCount->text, "42");
  ui().ShowPanel<MainPanel>();
  Frame();
  EXPECT_EQ(menu->coins->text, "42");

  ASSERT_TRUE(hud->packBtn);
  EXPECT_TRUE(hud->packBtn->gameObject().activeSelf());
  // Again no frame in between: the offer disappears at once, while the balance waits for the next
  // frame.
  profile().GetPack();
  EXPECT_FALSE(hud->packBtn->gameObject().activeSelf());

  // The menu goes away while it is still following the balance. The next change must pass over it
  // and still reach the HUD, which then shows 43.
  engine::World::Instance().DestroyImmediate(&menu->gameObject());
  profile().AddCoins(1);  // a listener that is gone is simply dropped
  Frame();
  EXPECT_EQ(hud->moneyCount->text, "43");
}

TEST_F(HudTest, ShowsAtOnceAndHidesAtOnce) {
  GamePanel* hud = ui().ShowPanel<GamePanel>();
  EXPECT_TRUE(hud->gameObject().activeInHierarchy());
  Frame();
  EXPECT_FLOAT_EQ(hud->formTransForm->transform().localScale().x, 1.0f) << "no bounce";
  // The handle turns empty when the panel is destroyed, which the raw pointer cannot tell. The HUD
  // is inactive right after the hide, but its object remains until the fade ends, so hud may still
  // be read up to the wait.
  engine::Handle<GamePanel> h = hud;
  ui().HidePanel<GamePanel>();
  EXPECT_FALSE(hud->gameObject().activeSelf());
  Seconds(0.6f);
  EXPECT_FALSE(h) << "removed once the standard fade has run";
}

TEST_F(HudTest, TwoQuickTapsOnPauseLeaveOnePauseMenu) {
  GamePanel* hud = OpenHud();
  Tap(*hud->pauseBtn);
  // Comes while the first pause menu is already up and time is stopped. It must neither add a
  // second menu nor start the clock again.
  Tap(*hud->pauseBtn);
  Frame();
  EXPECT_EQ(engine::World::Instance().FindObjectsOfType<PausePanel>(true).size(), 1u);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(HudTest, TheTopButtonsOpenSettingsAndThePackOfferWhileItIsUnclaimed) {
  GamePanel* hud = OpenHud();
  Tap(*hud->settingBtn);
  EXPECT_NE(ui().FindPanel("SettingPanel"), nullptr);
  ui().HidePanel<SettingPanel>();
  // Waits out the settings panel's fade so that it is gone before the next button is tapped.
  Seconds(0.6f);

  ASSERT_TRUE(hud->packBtn->gameObject().activeSelf());
  Tap(*hud->packBtn);
  EXPECT_NE(ui().FindPanel("PackPanel"), nullptr);

  profile().GetPack();
  // Asks for the refresh explicitly, which has to agree with the claimed state and keep the button
  // hidden.
  hud->RefPack();
  EXPECT_FALSE(hud->packBtn->gameObject().activeSelf());
}

}  // namespace
}  // namespace deckhand
