// The shell's layout on landscape screens of other shapes and sizes: the HUD's controls stay on
// the screen, apart, and out of the middle; every dialog's card fits; the safe-area inset moves
// the controls in from the edges; the shops' cards and close buttons stay whole inside it.
#include <algorithm>

#include "engine/core/screen.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/bonus_panel.h"
#include "ui/panels/brawn_panel.h"
#include "ui/panels/draw_panel.h"
#include "ui/panels/exit_panel.h"
#include "ui/panels/fish_shop_panel.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/gird_panel.h"
#include "ui/panels/gun_shop_panel.h"
#include "ui/panels/logout_panel.h"
#include "ui/panels/pack_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/panels/setting_panel.h"
#include "ui/panels/sign_panel.h"
#include "ui/panels/skin_shop_panel.h"
#include "ui/panels/tips_panel.h"
#include "ui/panels/turn_panel.h"
#include "ui/panels/unlock_panel.h"

namespace deckhand {
namespace {

// Measures the shell's panels in screen pixels on several landscape sizes. Each test opens its
// panels once per setup, waits for them to settle, then changes the screen size under them and
// runs a frame before reading rectangles, so the layout has to follow a live change. Safe-area
// insets come from the host's channel record, which AnswerChannels can deliver only after a panel
// has asked for it. The screen size is shared by the whole process, so the tests put it back when
// they finish.
struct ScreenSize {
  int width, height;
};
// Shapes and scales: 16:9, the wider 20:9, the narrower 4:3, then 16:9 again at a smaller and a
// larger size to catch offsets that do not scale.
constexpr ScreenSize kScreens[] = {{1920, 1080}, {2400, 1080}, {1440, 1080}, {1280, 720}, {3840, 2160}};

class ShellLayoutTest : public testing::ShellFixture {
 protected:
  // Runs even when an ASSERT ends a test halfway through its sizes, so no odd size reaches the
  // next test.
  void TearDown() override {
    engine::Screen::SetSize(1920, 1080);
    ShellFixture::TearDown();
  }
  static engine::Rect RectOf(const engine::GameObject& g) {
    return g.GetComponent<engine::RectTransform>()->ScreenRect();
  }
  // The comparisons are strict, so rectangles that only touch do not overlap: one spanning x 0 to
  // 100 and one starting at x 100 are apart.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // Half a pixel of rounding is allowed at the far edges only; a rectangle starting at -0.1 fails,
  // while one ending at 1920.4 on a 1920 screen passes.
  static bool Inside(const engine::Rect& r, const ScreenSize& s) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= s.width + 0.5f && r.y + r.height <= s.height + 0.5f;
  }
  // Like Inside but against any rectangle, with the half pixel allowed on all four sides, since a
  // safe area's own edges may fall between pixels.
  static bool Within(const engine::Rect& r, const engine::Rect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.width <= area.x + area.width + 0.5f &&
           r.y + r.height <= area.y + area.height + 0.5f;
  }
};

TEST_F(ShellLayoutTest, TheHudKeepsToTheEdgesOnEveryLandscapeScreen) {
  GamePanel* hud = ui().ShowPanel<GamePanel>();
  Frame();
  engine::Transform& frame = hud->formTransForm->transform();
  // The order matters: the thumb-size check below reads index 4, the left button. A part added
  // before it would shift that check to another control.
  std::vector<engine::GameObject*> parts = {
      &hud->pauseBtn->gameObject(), &hud->settingBtn->gameObject(), &hud->shopBtn->gameObject(),
      &hud->packBtn->gameObject(),  &hud->leftBtn->gameObject(),    &hud->rightBtn->gameObject(),
      &hud->enterBtn->gameObject(), &frame.Find("CountersRoom/Counters/FishBox")->gameObject(),
      &frame.Find("CountersRoom/Counters/ScaledBox")->gameObject(), &frame.Find("CountersRoom/Counters/CoinBox")->gameObject()};
  for (const ScreenSize& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine::Screen::SetSize(s.width, s.height);
    // Rectangles are read only after a frame has run at the new size.
    Frame();
    // The area kept free for play. At 1920x1080 it runs from x 576 to 1344 and from y 270 to 756.
    engine::Rect middle{s.width * 0.3f, s.height * 0.25f, s.width * 0.4f, s.height * 0.45f};
    for (size_t i = 0; i < parts.size(); ++i) {
      engine::Rect r = RectOf(*parts[i]);
      EXPECT_TRUE(Inside(r, s)) << parts[i]->name;
      EXPECT_FALSE(Overlap(r, middle)) << parts[i]->name << " covers the middle";
      // Starting at i + 1 compares each pair once and no part with itself: 45 pairs for the ten
      // parts.
      for (size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(Overlap(r, RectOf(*parts[j]))) << parts[i]->name << " and " << parts[j]->name;
      }
    }
    // Thumb-sized on a phone: at least a tenth of the screen's height.
    EXPECT_GE(RectOf(*parts[4]).height, s.height * 0.1f);
  }
}

TEST_F(ShellLayoutTest, EveryDialogsCardFitsOnEveryLandscapeScreen) {
  std::vector<BasePanel*> dialogs = {ui().ShowPanel<PausePanel>(),  ui().ShowPanel<SettingPanel>(),
                                     ui().ShowPanel<BrawnPanel>(),  ui().ShowPanel<UnlockPanel>(),
                                     ui().ShowPanel<TipsPanel>(),   ui().ShowPanel<LogoutPanel>(),
                                     ui().ShowPanel<GetCoinsPanel>(), ui().ShowPanel<PackPanel>(),
                                     ui().ShowPanel<BonusPanel>(),    ui().ShowPanel<SignPanel>(),
                                     ui().ShowPanel<TurnPanel>(),     ui().ShowPanel<GirdPanel>(),
                                     ui().ShowPanel<DrawPanel>()};
  // The exit dialog is fetched and faded in by hand instead of going through ShowPanel, then joins
  // the others for the same checks.
  ExitPanel* exit = ui().GetPanel<ExitPanel>();
  exit->PanelFadeIn();
  dialogs.push_back(exit);
  // One wait serves all the dialogs, so their cards are measured after the opening movement.
  Seconds(0.8f);
  for (const ScreenSize& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    engine::Screen::SetSize(s.width, s.height);
    Frame();
    for (BasePanel* d : dialogs) {
      // The card is looked up under the form's frame, whereas the backdrop measured below is the
      // panel's own object, which must span the full screen.
      engine::Transform* box = d->formTransForm->transform().Find("Box");
      ASSERT_NE(box, nullptr) << d->TypeName();
      EXPECT_TRUE(Inside(RectOf(box->gameObject()), s)) << d->TypeName();
      engine::Rect backdrop = RectOf(d->gameObject());
      EXPECT_NEAR(backdrop.width, s.width, 1) << d->TypeName() << ": the dim backdrop covers the screen";
      EXPECT_NEAR(backdrop.height, s.height, 1) << d->TypeName();
    }
  }
}

TEST_F(ShellLayoutTest, EachShopsCloseButtonSitsBesideItsCardInsideTheSafeArea) {
  struct Shop {
    BasePanel* panel;
    engine::GameObject* close;
  };
  const ScreenSize screens[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}, {2400, 1080}, {1280, 720}};
  for (int inset : {0, 90}) {
    // Each panel asks for the channel record when it is made: fresh ones get this inset.
    FishShopPanel* upgrades = ui().ShowPanel<FishShopPanel>();
    SkinShopPanel* skins = ui().ShowPanel<SkinShopPanel>();
    GunShopPanel* guns = ui().ShowPanel<GunShopPanel>();
    // The three shops must be shown first: this answers requests until none waits, so a panel
    // opened later would miss the inset.
    AnswerChannels("{\"channelName\":\"test\",\"safeSize\":" + std::to_string(inset) + "}");
    Seconds(0.8f);
    const Shop shops[] = {{upgrades, &upgrades->closeBtn->gameObject()},
                          {skins, &skins->CloseBtn->gameObject()},
                          {guns, &guns->closeBtn->gameObject()}};
    for (const ScreenSize& s : screens) {
      SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + ", inset " + std::to_string(inset));
      engine::Screen::SetSize(s.width, s.height);
      Frame();
      for (const Shop& shop : shops) {
        SCOPED_TRACE(shop.panel->TypeName());
        engine::Rect safe = RectOf(shop.panel->formTransForm->gameObject());
        // The inset is given for a screen 1080 high and scales with the height, taken off both
        // sides. For inset 90, 2400x1080 leaves 2400 - 180 = 2220, and 1280x720 leaves 1280 - 120
        // = 1160.
        EXPECT_NEAR(safe.width, s.width - 2 * inset * s.height / 1080.0f, 1) << "the frame is the safe area";
        engine::Transform* card = shop.panel->formTransForm->transform().Find("Content/Card");
        ASSERT_NE(card, nullptr);
        engine::Rect cardRect = RectOf(card->gameObject()), closeRect = RectOf(*shop.close);
        EXPECT_TRUE(Within(cardRect, safe));
        EXPECT_TRUE(Within(closeRect, safe));
        EXPECT_FALSE(Overlap(closeRect, cardRect)) << "the close button is clear of the card";
        // The gap from the card's right edge to the button's left edge must be less than one
        // button's width, so the button still reads as belonging to the card.
        EXPECT_LT(closeRect.x - (cardRect.x + cardRect.width), closeRect.width) << "and close beside it";
        // 64.8 pixels at a height of 1080 and 43.2 at 720.
        EXPECT_GE(closeRect.height, s.height * 0.06f) << "still a button a thumb can hit";
      }
    }
    engine::Screen::SetSize(1920, 1080);
    ui().HidePanel<FishShopPanel>();
    ui().HidePanel<SkinShopPanel>();
    ui().HidePanel<GunShopPanel>();
    // Gives the shops time to go, so that the next pass makes new ones, which ask for the channel
    // record again and get the new inset.
    Seconds(1.0f);
  }
}

TEST_F(ShellLayoutTest, TheSafeAreaInsetMovesTheControlsInFromBothSides) {
  GamePanel* hud = ui().ShowPanel<GamePanel>();
  Frame();
  // Both edges are noted while the channel request is still unanswered, so they stand for the
  // layout without an inset.
  float leftBefore = RectOf(hud->leftBtn->gameObject()).x;
  engine::Rect pause = RectOf(hud->pauseBtn->gameObject());
  float rightBefore = pause.x + pause.width;
  // Reaches a HUD that is already on the screen: the inset must move its controls without the
  // panel being reopened.
  AnswerChannels("{\"channelName\":\"test\",\"safeSize\":60}");
  EXPECT_NEAR(RectOf(hud->leftBtn->gameObject()).x, leftBefore + 60, 0.5f);
  // Read again, because the rectangle taken earlier is a copy and does not follow the button.
  pause = RectOf(hud->pauseBtn->gameObject());
  EXPECT_NEAR(pause.x + pause.width, rightBefore - 60, 0.5f);
}

}  // namespace
}  // namespace deckhand
