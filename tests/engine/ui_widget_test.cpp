// Widgets on the real loop: slider value and fill, button tint, scroll view, and the UI tweens.
#include <cmath>
#include <functional>
#include <limits>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;
using uitest::PointerRecorder;
using uitest::UiFixture;

namespace {

class UiWidgetTest : public UiFixture {
 protected:
  // A 200x20 bar at the screen centre: Bar / FillArea / Fill, and a handle.
  Slider* MakeSlider(Canvas* canvas) {
    // The bar's image is what the ray hits. The fill has no width of its own, so its size comes
    // entirely from the anchors that the slider moves; the handle adds a fixed 10 around its
    // anchor.
    Image* bar = MakeImage(canvas, "Bar", {200, 20});
    RectTransform* area = MakeRect(bar, "FillArea", {0, 0}, {1, 1}, {0, 0});
    fill = MakeRect(area, "Fill", {0, 0}, {0, 1}, {0, 0});
    RectTransform* handleArea = MakeRect(bar, "HandleArea", {0, 0}, {1, 1}, {0, 0});
    handle = MakeRect(handleArea, "Handle", {0, 0}, {0, 1}, {10, 0});
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->maxValue = 10;
    // Subscribed after the setup, so changes holds just what the test itself causes.
    slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    return slider;
  }
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> changes;
};

TEST_F(UiWidgetTest, SliderKeepsItsValueInRangeAndStretchesItsFill) {
  struct Case {
    float set, value, fraction;
  };
  // The rows share one slider, and each ends on a value different from the one before, so each
  // must announce once. NaN follows 2.5 for that reason: falling back to 0 then shows up as a
  // change.
  const Case cases[] = {{15, 10, 1}, {-3, 0, 0}, {2.5f, 2.5f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
  Slider* slider = MakeSlider(MakeCanvas());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.value);
    EXPECT_NEAR(fill->anchorMax.x, c.fraction, 1e-6f);
    // For 2.5 of 10 the fraction is 0.25, so the fill is 50 of the bar's 200.
    EXPECT_NEAR(fill->rect().width, 200 * c.fraction, 1e-3f) << "the fill spans that part of the bar";
    EXPECT_NEAR(handle->anchorMin.x, c.fraction, 1e-6f);
    EXPECT_NEAR(handle->anchorMax.x, c.fraction, 1e-6f);
  }
  EXPECT_EQ(changes, (std::vector<float>{10, 0, 2.5f, 0})) << "NaN reads as the minimum";
  changes.clear();
  slider->SetValue(0);
  // -1 is clamped to 0 before it is compared with the current value, so it counts as no change.
  slider->SetValue(-1);
  EXPECT_TRUE(changes.empty()) << "setting what it already is announces nothing";

  slider->SetValue(9);
  slider->SetMaxValue(5);
  EXPECT_EQ(slider->value(), 5.0f) << "a lowered maximum pulls the value in";
  slider->wholeNumbers = true;
  slider->SetValue(2.4f);
  EXPECT_EQ(slider->value(), 2.0f);
  changes.clear();
  slider->SetValueWithoutNotify(3);
  EXPECT_TRUE(changes.empty());
  slider->direction = Slider::Direction::RightToLeft;
  slider->SetMaxValue(4);
  // 1 of 4 is a quarter, so the fill runs from 1 - 0.25 = 0.75 to the right end.
  slider->SetValue(1);
  EXPECT_NEAR(fill->anchorMin.x, 0.75f, 1e-6f) << "a right-to-left fill grows from the right edge";
  EXPECT_EQ(fill->anchorMax.x, 1.0f);
}

TEST_F(UiWidgetTest, PressingASliderSetsItsValueOnlyWhenInteractable) {
  Slider* slider = MakeSlider(MakeCanvas());
  // The bar spans x 860 to 1060, so 1010 is 150 of 200 along it, and 0.75 of the maximum 10 is
  // 7.5.
  Tap({960 + 50, 540});  // three quarters along the bar
  EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
  slider->interactable = false;
  // A quarter along; were the slider still taking input, it would read 2.5.
  Tap({960 - 50, 540});
  EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
}

TEST_F(UiWidgetTest, ButtonTintsItsGraphicByStateWithoutTouchingItsColour) {
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage(canvas, "OkBtn", {200, 100});
  image->color = {1, 0, 0, 1};
  auto* button = image->gameObject().AddComponent<Button>();
  // With no fade the tint jumps to its target, so one frame after each change is enough to compare
  // exact colours.
  button->fadeDuration = 0;
  Frame();
  EXPECT_EQ(image->tint(), button->normalColor);
  Input::FeedPointerDown(0, {960, 540});
  Frame();
  EXPECT_EQ(image->tint(), button->pressedColor);
  Input::FeedPointerUp(0, {960, 540});
  Frame();
  EXPECT_EQ(image->tint(), button->highlightedColor) << "released, still hovered";
  // The mouse is still over the button, so this also shows that disabled wins over hovered.
  button->interactable = false;
  Frame();
  EXPECT_EQ(image->tint(), button->disabledColor);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1})) << "the data's colour stays";
  // The image's own alpha and the one passed in are both 1, which leaves the tint's alpha as the
  // result.
  Color drawn = image->DrawColor(1);
  EXPECT_NEAR(drawn.a, button->disabledColor.a, 1e-6f);

  button->interactable = true;
  // Runs while the fade is still 0, so the tint is back at the highlighted colour before the timed
  // fade starts from there.
  Frame();
  button->fadeDuration = 0.1f;
  Input::FeedPointerDown(0, {960, 540});
  for (int i = 0; i < 3; ++i) Frame();  // 0.05 s of a 0.1 s fade
  Color halfway = Lerp(button->highlightedColor, button->pressedColor, 0.5f);
  EXPECT_NEAR(image->tint().r, halfway.r, 0.02f) << "the tint fades on real time";
}

// A 200x200 view over content 1000 high, which leaves 800 to scroll. With factor 1 and the view
// centred, the content's top is at canvas y 100 at the start and 900 at the end.
class UiScrollTest : public UiWidgetTest {
 protected:
  void SetUp() override {
    UiWidgetTest::SetUp();
    Canvas* canvas = MakeCanvas();
    Image* viewImage = MakeImage(canvas, "ScrollView", {200, 200});
    view = viewImage->GetComponent<RectTransform>();
    // Anchored to the view's top edge with the pivot at its own top, so at position 0 the two tops
    // meet and scrolling down means a growing y.
    content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    Image* item = MakeImage(content, "Item", {150, 60}, {0, 400});
    auto* b = item->gameObject().AddComponent<Button>();
    b->onClick.Subscribe([this] { ++clicks; });
    auto* r = item->gameObject().AddComponent<PointerRecorder>();
    r->journal = &journal;
    // Drag is left out on purpose: a recorder that took it would stop the drag at the item, and it
    // would never climb to the ScrollRect.
    r->handled = static_cast<unsigned>(PointerEventKind::Up) | static_cast<unsigned>(PointerEventKind::Click);
  }
  float ContentTop() {
    Vec2 c[4];
    content->GetWorldCorners(c);
    // Corner 1 is the top-left.
    return c[1].y;
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(UiScrollTest, NormalizedPositionsRunFromBottomToTop) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "the content starts at its top";
  scroll->SetVerticalNormalizedPosition(0);
  Vec2 c[4];
  content->GetWorldCorners(c);
  // The top has moved up by the full 800 to 900, and 1000 below that is -100.
  EXPECT_NEAR(c[0].y, -100, 1e-3f) << "at 0 the content's bottom meets the view's";
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentTop(), 100 + 400, 1e-3f);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(ContentTop(), 100, 1e-3f);
}

TEST_F(UiScrollTest, DraggingFromAButtonScrollsAndCancelsItsClick) {
  // The item sits 400 above the content's centre (at -400): the screen centre.
  Input::FeedPointerDown(0, {960, 540});
  Frame();
  // Six moves of 10 pixels, 60 in all. The content has to follow by the whole 60, so nothing may
  // be lost where the press turns into a drag.
  for (int y = 530; y >= 480; y -= 10) {
    Input::FeedPointerMove(0, {960, static_cast<float>(y)});
    Frame();
  }
  EXPECT_NEAR(ContentTop(), 100 + 60, 1e-3f) << "the content follows the finger up";
  EXPECT_EQ(journal, (std::vector<std::string>{"Item:Up"})) << "the button let go once the drag began";
  Input::FeedPointerUp(0, {960, 480});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(journal.size(), 1u) << "no second up, no click";

  Input::FeedPointerDown(0, {960, 540});
  Frame();
  // 460 pixels down from a top of 160 would leave it at -300, far below the view's top edge.
  Input::FeedPointerMove(0, {960, 1000});
  Frame();
  EXPECT_NEAR(ContentTop(), 100, 1e-3f) << "dragging past the top stops at the top";
  Input::FeedPointerUp(0, {960, 1000});
  Frame();
}

TEST_F(UiScrollTest, TheWheelOverTheViewScrollsByNotchesWithinItsEdges) {
  struct Case {
    Vec2 mouse;
    std::vector<float> notches;  // fed in one frame
    float top;                   // the content's top afterwards
  };
  // The view spans 860 to 1060 across and 440 to 640 down the screen; the content is 1000 high.
  const Case cases[] = {
      {{960, 540}, {-1}, 100 + 60},          // down one notch: the content moves up 60
      {{960, 540}, {-1, -2}, 100 + 240},     // notches in one frame add up
      {{960, 540}, {2}, 100 + 120},          // up brings it back
      {{500, 540}, {-5}, 100 + 120},         // the mouse outside the view: nothing moves
      {{960, 540}, {-100}, 100 + 800},       // stops at the bottom edge
      {{960, 540}, {100}, 100},              // and at the top
  };
  // The rows build on each other, as the scroll position carries over: 100, 160, 340, 220, 220,
  // 900, 100. A notch is 60 units, so the third row takes back 120, and 100 notches would be 6000
  // if the edges did not stop them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mouse.x);
    Input::FeedPointerMove(0, c.mouse);
    // Lets the hover settle at the new place before the wheel turns.
    Frame();
    for (float n : c.notches) Input::FeedScroll({0, n});
    Frame();
    EXPECT_NEAR(ContentTop(), c.top, 1e-3f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 0})) << "a frame without wheel events reads none";
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(journal.empty()) << "the wheel is no press";
}

TEST_F(UiScrollTest, AWheelEventThatIsNoNumberOrHugeIsHeldToTheRules) {
  Input::FeedPointerMove(0, {960, 540});
  Frame();
  // Fed before the huge value, because a NaN that got into the position would stay there and spoil
  // the second check as well.
  Input::FeedScroll({0, std::nanf("")});
  Frame();
  EXPECT_NEAR(ContentTop(), 100, 1e-3f) << "not a number: ignored";
  Input::FeedScroll({0, -1e9f});
  Frame();
  EXPECT_NEAR(ContentTop(), 100 + 800, 1e-3f) << "capped, then kept inside the edges";
}

class UiTweenTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // After the base SetUp, so the tweens are installed into the freshly reset world.
    InstallTweens();
  }
  void Run(float seconds) {
    // Rounded, since a product that falls just short of a whole number would lose a frame if cut
    // off. 0.25 gives 15 frames and 0.3 gives 18.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame();
  }
};

TEST_F(UiTweenTest, EachTweenReachesItsEndAndDiesWithItsTarget) {
  Canvas* canvas = MakeCanvas();
  // start launches the tween on a fresh image and ended tells whether the end value is reached, so
  // one loop can check every kind.
  struct Case {
    const char* name;
    std::function<TweenHandle(Image&)> start;
    std::function<bool(Image&)> ended;
  };
  // Each tween lasts 0.5 s. Apart from the group fade, the end values are compared exactly, so the
  // last step must write the target itself and not something close to it.
  const Case cases[] = {
      {"group fade", [](Image& i) { return UiTweens::Fade(*i.gameObject().AddComponent<CanvasGroup>(), 0.2f, 0.5f); },
       [](Image& i) { return std::fabs(i.GetComponent<CanvasGroup>()->alpha - 0.2f) < 1e-5f; }},
      {"graphic fade", [](Image& i) { return UiTweens::Fade(i, 0, 0.5f); }, [](Image& i) { return i.alpha() == 0; }},
      {"scale", [](Image& i) { return UiTweens::Scale(i.transform(), 1.5f, 0.5f); },
       [](Image& i) { return i.transform().localScale() == Vec3{1.5f, 1.5f, 1.5f}; }},
      {"local y", [](Image& i) { return UiTweens::LocalMoveY(i.transform(), -1100, 0.5f); },
       [](Image& i) { return i.transform().localPosition() == Vec3{0, -1100, 0}; }},
      {"rotation", [](Image& i) { return UiTweens::LocalRotate(i.transform(), {0, 0, 20}, 0.5f); },
       [](Image& i) { return i.transform().localEulerAngles() == Vec3{0, 0, 20}; }},
      {"fill", [](Image& i) { return UiTweens::Fill(i, 0.25f, 0.5f); }, [](Image& i) { return i.fillAmount == 0.25f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = MakeImage(canvas, "Target", {100, 100});
    c.start(*image);
    Run(0.25f);
    EXPECT_FALSE(c.ended(*image)) << "still on its way";
    // Together with the first run that is 33 frames, or 0.55 s, just past the end.
    Run(0.3f);
    EXPECT_TRUE(c.ended(*image));

    Image* doomed = MakeImage(canvas, "Doomed", {100, 100});
    TweenHandle d = c.start(*doomed);
    // One step first, so the tween is already running when its target goes.
    Frame();
    World::Instance().Destroy(&doomed->gameObject());
    Run(0.6f);  // would write into freed memory if it outlived its target
    EXPECT_FALSE(d.IsActive());
    World::Instance().Destroy(&image->gameObject());
    Frame();
  }
}

TEST_F(UiTweenTest, ASliderTweenAnnouncesItsValues) {
  Image* bar = MakeImage(MakeCanvas(), "Bar", {200, 20});
  auto* slider = bar->gameObject().AddComponent<Slider>();
  // Starts below the slider's range, so it cannot be mistaken for an announced value.
  float last = -1;
  slider->onValueChanged.Subscribe([&](float v) { last = v; });
  // The slider has neither fill nor handle here, so changing its value must work without them.
  UiTweens::Value(*slider, 0.6f, 0.5f);
  Run(0.6f);
  EXPECT_EQ(slider->value(), 0.6f);
  EXPECT_EQ(last, 0.6f);
}

}  // namespace
