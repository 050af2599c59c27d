// UI pointer events through the real frame loop: the ray cast, hover, press, release and click,
// and where each event goes.
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;
using uitest::PointerRecorder;
using uitest::UiFixture;

namespace {

using Names = std::vector<std::string>;

// Gives each test one canvas holding PlayBtn, with its clicks counted in clicks. Tests feed Input,
// run frames, then compare the journal, the click count or a ray cast's hits.
class UiEventTest : public UiFixture {
 protected:
  // The base SetUp has to run first: it resets the world, so anything built before it would be
  // lost.
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas();
    Image* image = MakeImage(canvas, "PlayBtn", {320, 110}, {0, -120});
    button = image->gameObject().AddComponent<Button>();
    button->onClick.Subscribe([this] { ++clicks; });
  }
  // Puts a recorder beside whatever is already on g. By default it takes every kind of event; a
  // narrower mask lets the other kinds pass on to the parent.
  PointerRecorder* Record(GameObject& g, unsigned kinds = ~0u) {
    auto* r = g.AddComponent<PointerRecorder>();
    r->journal = &journal;
    r->handled = kinds;
    return r;
  }
  // Works because each PointerEventKind is a bit of its own, which PointerRecorder::HandlesPointer
  // later tests with &.
  static unsigned Kinds(std::initializer_list<PointerEventKind> kinds) {
    unsigned m = 0;
    for (auto k : kinds) m |= static_cast<unsigned>(k);
    return m;
  }

  // Screen points in pixels, y down. PlayBtn sits 120 below the canvas centre, so its middle is
  // (960, 540 + 120), and at 320x110 it covers x 800 to 1120 and y 605 to 715.
  const Vec2 onButton{960, 660};
  const Vec2 offButton{100, 100};
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiEventTest, PressAndReleaseOverAButtonClicksOnce) {
  Record(button->gameObject());
  Input::FeedPointerDown(0, onButton);
  Frame();
  EXPECT_EQ(journal, (Names{"PlayBtn:Enter", "PlayBtn:Down"}));
  EXPECT_EQ(clicks, 0) << "no click before the release";
  EXPECT_TRUE(button->isPointerDown());
  Input::FeedPointerUp(0, onButton);
  Frame();
  EXPECT_EQ(journal, (Names{"PlayBtn:Enter", "PlayBtn:Down", "PlayBtn:Up", "PlayBtn:Click"}));
  EXPECT_EQ(clicks, 1);
  // Idle frames with nothing fed, to show that the finished press is not delivered again.
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1) << "one press, one click";
  EXPECT_TRUE(button->isPointerInside()) << "the mouse keeps hovering after the release";
}

// Without that one-frame delay, a tap quicker than a frame would have its down overwritten by its
// up and be lost.
TEST_F(UiEventTest, APressAndReleaseFedTogetherStillClick) {
  Input::FeedPointerDown(0, onButton);
  Input::FeedPointerUp(0, onButton);
  Frame();
  EXPECT_EQ(clicks, 0) << "the release waits a frame so the press is seen";
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, SlidingOffRaisesExitAndTheReleaseIsNoClick) {
  Record(button->gameObject());
  Input::FeedPointerDown(0, onButton);
  Frame();
  // The exit is raised before the drag, although both come from this one move.
  Input::FeedPointerMove(0, offButton);
  Frame();
  EXPECT_EQ(journal, (Names{"PlayBtn:Enter", "PlayBtn:Down", "PlayBtn:Exit", "PlayBtn:Drag"}))
      << "the pressed object also drags, so it hears of the move";
  Input::FeedPointerUp(0, offButton);
  Frame();
  EXPECT_EQ(journal.back(), "PlayBtn:Up") << "the up goes to the object that got the down";
  EXPECT_EQ(clicks, 0);
}

// Each case builds Outer / Inner / OkBtn with a group on both rects. In the last case Outer
// forbids interaction, but Inner ignores the groups above it, so the click goes through.
TEST_F(UiEventTest, ClickNeedsTheButtonAndEveryGroupAboveToAllowIt) {
  struct Case {
    const char* name;
    bool buttonInteractable, outerInteractable, innerIgnoresParents;
    int clicks;
  };
  const Case cases[] = {
      {"all interactable", true, true, false, 1},
      {"button not interactable", false, true, false, 0},
      {"a group above not interactable", true, false, false, 0},
      {"an inner group starts afresh", true, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* outer = MakeRect(canvas, "Outer", {0, 0}, {1, 1}, {0, 0});
    outer->gameObject().AddComponent<CanvasGroup>()->interactable = c.outerInteractable;
    RectTransform* inner = MakeRect(outer, "Inner", {0, 0}, {1, 1}, {0, 0});
    inner->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = c.innerIgnoresParents;
    Image* image = MakeImage(inner, "OkBtn", {200, 80});
    auto* ok = image->gameObject().AddComponent<Button>();
    ok->interactable = c.buttonInteractable;
    int okClicks = 0;
    ok->onClick.Subscribe([&] { ++okClicks; });
    // OkBtn is centred and 80 high, so it ends at y 580, clear of PlayBtn, which starts at 605.
    Tap({960, 540});
    EXPECT_EQ(okClicks, c.clicks);
    // Destroy takes effect at the end of a frame, hence the Frame after it. The old button has to
    // be gone before the next case puts one in the same place, and before okClicks, which its
    // listener holds by reference, leaves scope.
    World::Instance().Destroy(&outer->gameObject());
    Frame();
  }
}

// The ray hits the badge, the topmost image, and each kind of event then climbs badge, icon, row
// by itself. The row has no image of its own, so it can be reached only through its children.
TEST_F(UiEventTest, EachEventGoesToTheFirstObjectUpTheTreeThatHandlesIt) {
  RectTransform* row = MakeRect(canvas, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 200});
  Record(row->gameObject(), Kinds({PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click}));
  Image* icon = MakeImage(row, "Icon", {80, 80});
  Record(icon->gameObject(), Kinds({PointerEventKind::Enter, PointerEventKind::Exit}));
  Image* badge = MakeImage(icon, "Badge", {20, 20});
  (void)badge;
  // The row is 200 above the centre, so its middle is at y 540 - 200 = 340.
  Tap({960, 340});
  EXPECT_EQ(journal, (Names{"Icon:Enter", "Row:Down", "Row:Up", "Row:Click"}))
      << "the badge handles nothing, so hover goes to the icon and the press on to the row";
  journal.clear();
  Input::FeedPointerMove(0, offButton);
  Frame();
  EXPECT_EQ(journal, (Names{"Icon:Exit"}));
}

TEST_F(UiEventTest, AButtonThatDestroysItsPanelOnClickLeavesNothingDangling) {
  RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0});
  Image* image = MakeImage(panel, "CloseBtn", {100, 100}, {0, 300});
  auto* close = image->gameObject().AddComponent<Button>();
  // A handle rather than a raw pointer, since it turns false when the object dies and can be
  // tested afterwards.
  Handle<GameObject> alive = &panel->gameObject();
  close->onClick.Subscribe([&] { World::Instance().Destroy(alive.Get()); });
  Tap({960, 240});
  EXPECT_FALSE(alive) << "destroyed at the end of the click's frame";
  // The mouse was last over the destroyed button, so this move makes the event system leave a
  // hover target that no longer exists.
  Input::FeedPointerMove(0, onButton);
  Frame();
  Tap(onButton);
  EXPECT_EQ(clicks, 1) << "the event system carries on with the next button";
}

// A click listener that throws is one error line naming the button; the event system, the frame
// loop and the other buttons carry on, and tapping it again does not repeat the line.
TEST_F(UiEventTest, AThrowingClickLogsOnceAndTheOtherButtonsStillWork) {
  LogCapture capture;
  Image* image = MakeImage(canvas, "BuyBtn", {100, 100}, {0, 300});
  auto* buy = image->gameObject().AddComponent<Button>();
  int attempts = 0;
  buy->onClick.Subscribe([&] {
    // Counted before the throw, so attempts shows that the listener ran even when no new line is
    // logged.
    ++attempts;
    throw std::runtime_error("shop panel missing");
  });
  Tap({960, 240});
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(capture.Count("OnPointerClick of Button on 'Canvas/BuyBtn' stopped by an exception: shop panel missing"), 1);
  Tap(onButton);
  EXPECT_EQ(clicks, 1);
  Tap({960, 240});
  EXPECT_EQ(attempts, 2);
  // The capture spans both taps, so a total of one means that the second throw added nothing.
  EXPECT_EQ(capture.Count("stopped by an exception"), 1);
}

TEST_F(UiEventTest, ALiftedFingerExitsButTheMouseStaysOver) {
  // The recorder leaves press and click alone; the Button on the same object still takes them.
  Record(button->gameObject(), Kinds({PointerEventKind::Enter, PointerEventKind::Exit}));
  Input::FeedPointerDown(3, onButton);
  Frame();
  Input::FeedPointerUp(3, onButton);
  Frame();
  EXPECT_EQ(journal, (Names{"PlayBtn:Enter", "PlayBtn:Exit"})) << "finger 3";
  EXPECT_EQ(clicks, 1) << "any finger clicks";
  journal.clear();
  Tap(onButton);
  EXPECT_EQ(journal, (Names{"PlayBtn:Enter"})) << "the mouse (finger 0) keeps hovering";
}

TEST_F(UiEventTest, RaycastFindsTheTopmostVisibleTarget) {
  // The group's centre is at screen (960, 340). Back covers x 860 to 1060 and Front, 50 further
  // right, 910 to 1110, so x 985 lies in both and x 885 in Back alone. The group has no image and
  // never shows up among the hits.
  RectTransform* group = MakeRect(canvas, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 200});
  Image* back = MakeImage(group, "Back", {200, 200});
  Image* front = MakeImage(group, "Front", {200, 200}, {50, 0});
  const Vec2 both{960 + 25, 340};
  EXPECT_EQ(HitNames(both), (Names{"Front", "Back"})) << "the last sibling is on top";
  EXPECT_EQ(HitNames({960 - 75, 340}), (Names{"Back"}));

  auto* frontGroup = front->gameObject().AddComponent<CanvasGroup>();
  frontGroup->blocksRaycasts = false;
  EXPECT_EQ(HitNames(both), (Names{"Back"})) << "a group that does not block lets the ray through";
  frontGroup->blocksRaycasts = true;
  frontGroup->alpha = 0;
  EXPECT_EQ(HitNames(both), (Names{"Front", "Back"})) << "an invisible group still blocks";

  back->gameObject().SetActive(false);
  EXPECT_EQ(HitNames(both), (Names{"Front"})) << "inactive objects are not hit";
  front->raycastTarget = false;
  EXPECT_TRUE(HitNames(both).empty());
  front->raycastTarget = true;

  // Front becomes a thin bar turned 45 degrees about its centre (1010, 340). The point 30 right
  // and 30 up lies on its long axis. The point 60 to the right is about 42 off that axis, far
  // beyond the bar's half height of 5.
  front->transform().SetLocalEulerAngles({0, 0, 45});
  front->GetComponent<RectTransform>()->sizeDelta = {200, 10};
  EXPECT_EQ(HitNames({960 + 50 + 30, 340 - 30}), (Names{"Front"})) << "along the turned bar";
  EXPECT_TRUE(HitNames({960 + 50 + 60, 340}).empty()) << "inside the unturned bar only";

  // The probe is the bar's own pivot, the single point that a rect with zero scale shrinks to.
  front->transform().SetLocalScale({0, 0, 1});
  EXPECT_TRUE(HitNames({960 + 50, 340}).empty()) << "a button scaled to nothing is not hit";
}

TEST_F(UiEventTest, RaycastOrdersCanvasesBySortingOrder) {
  Canvas* top = MakeCanvas();
  top->sortingOrder = 5;
  top->gameObject().name = "Dialogs";
  // Covers the whole screen, so the sorting order alone decides which of the two names comes
  // first.
  MakeImage(top, "Dim", {1920, 1080});
  EXPECT_EQ(HitNames(onButton), (Names{"Dim", "PlayBtn"}));
  // No frame runs between the change and the next ray cast: the order is read at the time of the
  // cast.
  top->sortingOrder = -1;
  EXPECT_EQ(HitNames(onButton), (Names{"PlayBtn", "Dim"}));
  top->SetEnabled(false);
  EXPECT_EQ(HitNames(onButton), (Names{"PlayBtn"})) << "a disabled canvas is not there";
  EXPECT_EQ(Canvas::ActiveCanvases().size(), 1u);
}

}  // namespace
