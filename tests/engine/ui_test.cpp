// UI layout: rect transforms against their parents, the canvas scaler, screen conversion, and
// rect transforms read from a template.
#include <cmath>

#include "engine/core/data_error.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// For points, in whatever unit the caller uses; what names the failing check, since several calls
// share one test.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

// Takes two kinds of rect. One from rect() starts at the bottom-left corner, measured from the
// pivot with y up; one from ScreenRect() starts at the top-left corner, in pixels with y down.
void ExpectRect(const Rect& r, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(r.x, expected.x, 1e-2f) << what << " x";
  EXPECT_NEAR(r.y, expected.y, 1e-2f) << what << " y";
  EXPECT_NEAR(r.width, expected.width, 1e-2f) << what << " width";
  EXPECT_NEAR(r.height, expected.height, 1e-2f) << what << " height";
}

class RectLayoutTest : public UiFixture {};

// One child rect and where it should land. The parent is centred on the canvas, so corner
// coordinates count from the parent's centre.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Bottom-left and top-right corners in canvas units, in a 400x300 and then an 800x600 parent.
  Vec2 small0, small1, large0, large1;
};

TEST_F(RectLayoutTest, AnchorsFollowTheParentWhenItResizes) {
  // In the first row the 400x300 parent's top-right corner is (200, 150). Adding the position (-5,
  // -5) puts the pivot, here the child's own top-right corner, at (195, 145), and taking off 50x20
  // gives (145, 125). In the second row the anchors span the full width, so sizeDelta.x is added
  // to it: 400 - 20 = 380, or 190 to either side.
  const AnchorCase cases[] = {
      {"corner anchored top-right", {1, 1}, {1, 1}, {1, 1}, {50, 20}, {-5, -5},
       {145, 125}, {195, 145}, {345, 275}, {395, 295}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {-20, 40}, {0, 10},
       {-190, -140}, {190, -100}, {-390, -290}, {390, -250}},
      {"middle half stretched", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {-100, -150}, {100, 150}, {-200, -300}, {200, 300}},
  };
  Canvas* canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    RectTransform* parent = MakeRect(canvas, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
    RectTransform* child = MakeRect(parent, c.name, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition, c.pivot);
    // Corner 0 is the bottom-left and corner 2 the top-right.
    Vec2 corners[4];
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], c.small0, std::string(c.name) + " bottom-left");
    ExpectNear(corners[2], c.small1, std::string(c.name) + " top-right");
    // A plain field write with no frame after it; the child's corners are worked out from the
    // parent's current size when asked for.
    parent->sizeDelta = {800, 600};
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], c.large0, std::string(c.name) + " bottom-left after resize");
    ExpectNear(corners[2], c.large1, std::string(c.name) + " top-right after resize");
    // Immediate, because this test runs no frames in which a deferred destroy could happen.
    World::Instance().DestroyImmediate(&parent->gameObject());
  }
}

TEST_F(RectLayoutTest, StretchedOffsetsKeepTheirInsetsAfterAParentResize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* parent = MakeRect(canvas, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
  RectTransform* child = MakeRect(parent, "Child", {0, 0}, {1, 1}, {0, 0});
  // Offsets are distances from the anchored edges, positive to the right and up, so an inset from
  // the right or the top is negative. The width is 400 - 10 - 30 = 360 and the height 300 - 20 -
  // 40 = 240.
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  ExpectNear(child->offsetMin(), {10, 20}, "offsetMin reads back");
  ExpectNear(child->offsetMax(), {-30, -40}, "offsetMax reads back");
  ExpectRect(child->rect(), {-180, -120, 360, 240}, "rect in a 400x300 parent");
  parent->sizeDelta = {800, 600};
  ExpectRect(child->rect(), {-380, -270, 760, 540}, "rect in an 800x600 parent");
  Vec2 corners[4];
  // Unlike rect(), corners are placed in the canvas: the left edge is -400 + 10 = -390 and the top
  // 300 - 40 = 260.
  child->GetWorldCorners(corners);
  ExpectNear(corners[0], {-390, -280}, "bottom-left");
  ExpectNear(corners[2], {370, 260}, "top-right");
  // The anchors stay stretched, so the size difference has to absorb the change: 100 wide in an
  // 800 wide parent means a sizeDelta.x of -700. The other axis is left alone.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(child->rect().width, 100, 1e-3f) << "a stretched rect can be given a size outright";
  EXPECT_NEAR(child->rect().height, 540, 1e-3f);
  // The anchored position is the transform's own position: moving one moves the other.
  child->transform().SetLocalPosition({7, 0, 2});
  ExpectNear(child->anchoredPosition(), {7, 0}, "anchoredPosition follows the transform");
  child->SetAnchoredPosition({0, 0});
  EXPECT_EQ(child->transform().localPosition(), (Vec3{0, 0, 2})) << "z is kept";
}

TEST_F(RectLayoutTest, ScaleAndRotationActAroundThePivotThroughTheHierarchy) {
  Canvas* canvas = MakeCanvas();
  RectTransform* parent = MakeRect(canvas, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
  // Pivot (0, 0) makes the bottom-left corner the centre of rotation. A quarter turn takes the far
  // corner's offset (100, 50) to (-50, 100), and adding the position (10, 20) gives (-40, 120).
  RectTransform* child = MakeRect(parent, "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {0, 0});
  child->transform().SetLocalEulerAngles({0, 0, 90});
  Vec2 corners[4];
  child->GetWorldCorners(corners);
  ExpectNear(corners[0], {10, 20}, "the pivot corner stays put");
  ExpectNear(corners[2], {-40, 120}, "the far corner turns a quarter counter-clockwise");
  // Screen: canvas units are pixels here, origin at the screen centre, y flipped.
  EXPECT_TRUE(child->ContainsScreenPoint({960 - 20, 540 - 70}));
  // This is canvas point (50, 30), or (40, 10) from the pivot. Turned back by 90 degrees it
  // becomes (10, -40), below the rect.
  EXPECT_FALSE(child->ContainsScreenPoint({960 + 50, 540 - 30})) << "inside the unturned rect only";

  parent->transform().SetLocalScale({2, 2, 1});
  child->GetWorldCorners(corners);
  ExpectNear(corners[0], {20, 40}, "the parent's scale acts around its own pivot");
  ExpectNear(corners[2], {-80, 240}, "and scales the child's rect");
  Vec2 local;
  // The point is the far corner just computed, so it should come back as the child's full size,
  // measured from its pivot. The assert guards local, which is read next.
  ASSERT_TRUE(child->ScreenPointToLocal({960 - 80, 540 - 240}, local));
  ExpectNear(local, {100, 50}, "screen to local inverts the whole chain");
}

// A match of 0 follows the width alone and 1 the height alone; factor is screen pixels per canvas
// unit.
struct ScalerCase {
  int screenWidth, screenHeight;
  float match;
  float factor;
};

// The two ratios of screen to reference are blended as logarithms. For 2400x1080 they are 1.25 and
// 1, so halfway is sqrt(1.25), about 1.118, where a plain average would give 1.125. At 3840x2160
// both are 2, so the match makes no difference.
TEST_F(RectLayoutTest, ScalerBlendsWidthAndHeightOnALogScale) {
  const ScalerCase cases[] = {
      {2400, 1080, 0, 1.25f}, {2400, 1080, 1, 1.0f},  {1440, 1080, 0, 0.75f},
      {1440, 1080, 1, 1.0f},  {2400, 1080, 0.5f, std::sqrt(1.25f)}, {3840, 2160, 0.3f, 2.0f},
  };
  Canvas* canvas = MakeCanvas({1920, 1080});
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const ScalerCase& c : cases) {
    Screen::SetSize(c.screenWidth, c.screenHeight);
    scaler->matchWidthOrHeight = c.match;
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + " match " + std::to_string(c.match));
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    Rect r = canvas->rect();
    // For example, 2400 pixels at factor 1.25 give a canvas 1920 wide.
    EXPECT_NEAR(r.width, c.screenWidth / c.factor, 1e-2f) << "the canvas is the screen over the factor";
    EXPECT_NEAR(r.height, c.screenHeight / c.factor, 1e-2f);
    EXPECT_NEAR(r.x, -r.width / 2, 1e-2f) << "centred";
  }
  // A zero reference would otherwise mean dividing by zero, and every layout below the canvas
  // would inherit the result.
  scaler->referenceResolution = {0, 0};
  EXPECT_EQ(canvas->scaleFactor(), 1.0f) << "a degenerate reference falls back to 1";
  // The zero reference is still set, which shows that this mode does not look at it.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  EXPECT_EQ(canvas->scaleFactor(), 2.0f);
}

TEST_F(RectLayoutTest, ScreenAndCanvasPointsConvertBothWays) {
  Screen::SetSize(2400, 1080);
  Canvas* canvas = MakeCanvas({1920, 1080}, 0);  // factor 1.25, canvas 1920 x 864
  ExpectNear(canvas->ScreenToCanvas({1200, 540}), {0, 0}, "the screen centre is the canvas origin");
  // The pixel is 1200 left of the centre and 540 above it; divided by 1.25 and with y flipped that
  // is (-960, 432).
  ExpectNear(canvas->ScreenToCanvas({0, 0}), {-960, 432}, "top-left pixel");
  ExpectNear(canvas->ScreenToCanvas({2400, 1080}), {960, -432}, "bottom-right pixel");
  ExpectNear(canvas->CanvasToScreen({-960, 432}), {0, 0}, "and back");
  // Centred at (50, 20) from the bottom-left anchor, the box fills 0 to 100 by 0 to 40 canvas
  // units, which is 125x50 pixels. Its top edge is therefore 50 above the bottom of the screen.
  RectTransform* box = MakeRect(canvas, "Box", {0, 0}, {0, 0}, {100, 40}, {50, 20});
  ExpectRect(box->ScreenRect(), {0, 1080 - 50, 125, 50}, "a box in the bottom-left corner, in pixels");
}

// The offsets are in canvas units and screenRect is in pixels, so the two differ wherever the
// factor is not 1.
struct InsetCase {
  const char* name;
  int screenWidth, screenHeight;
  Vec2 reference;
  float match;
  Vec2 offsetMin, offsetMax;
  Rect screenRect;
};

TEST_F(RectLayoutTest, SafeAreaInsetsMoveTheFrameEdges) {
  // With the width matched the factor is 1.25, so an inset of 40 units takes 50 pixels a side and
  // leaves 2300 of 2400. In the portrait row a positive top offset pushes the edge 40 pixels above
  // the screen, hence y -40 and height 1960.
  const InsetCase cases[] = {
      {"landscape, height matched", 2400, 1080, {1920, 1080}, 1, {40, 0}, {-40, 0}, {40, 0, 2320, 1080}},
      {"landscape, width matched", 2400, 1080, {1920, 1080}, 0, {40, 0}, {-40, 0}, {50, 0, 2300, 1080}},
      {"portrait, top edge raised", 1080, 1920, {1080, 1920}, 0, {0, 0}, {0, 40}, {0, -40, 1080, 1960}},
  };
  for (const InsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.screenWidth, c.screenHeight);
    Canvas* canvas = MakeCanvas(c.reference, c.match);
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0});
    RectTransform* frame = MakeRect(panel, "Frame", {0, 0}, {1, 1}, {0, 0});
    // The upper edges go first here and the lower ones first in the stretched offsets test. Each
    // setter must leave the opposite edges where they are, or the second call would spoil the
    // first.
    frame->SetOffsetMax(c.offsetMax);
    frame->SetOffsetMin(c.offsetMin);
    ExpectRect(frame->ScreenRect(), c.screenRect, "frame in pixels");
    Rect parent = panel->rect(), inner = frame->rect();
    Vec2 corners[4], outer[4];
    frame->GetWorldCorners(corners);
    panel->GetWorldCorners(outer);
    EXPECT_NEAR(corners[0].x - outer[0].x, c.offsetMin.x, 1e-3f) << "left inset in canvas units";
    EXPECT_NEAR(outer[2].x - corners[2].x, -c.offsetMax.x, 1e-3f) << "right inset in canvas units";
    // offsetMax.x is negative for an inset, so adding it narrows the frame: 1920 - 40 - 40 = 1840
    // in the width-matched case.
    EXPECT_NEAR(inner.width, parent.width - c.offsetMin.x + c.offsetMax.x, 1e-3f);
    World::Instance().DestroyImmediate(&canvas->gameObject());
  }
}

// Loads templates from the test data. The assets directory is a process-wide setting, so it is
// saved and put back around each test.
class UiDataTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    savedAssets_ = Resources::AssetsDir();
    // Steps out of the assets directory to tests/data beside it, so the templates used here stay
    // apart from the game's own.
    Resources::SetAssetsDir(std::filesystem::path(DECKHAND_ASSETS_DIR) / ".." / "tests" / "data");
  }
  // Runs even when an ASSERT has ended the test early, so later tests find the old directory
  // again.
  void TearDown() override {
    Resources::SetAssetsDir(savedAssets_);
    UiFixture::TearDown();
  }
  std::filesystem::path savedAssets_;
};

TEST_F(UiDataTest, TemplateRectsLayOutAsWritten) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = Resources::Instantiate("UI/TestPanel", &canvas->transform());
  ASSERT_NE(panel, nullptr);
  auto* frame = panel->transform().Find("Frame")->gameObject().GetComponent<RectTransform>();
  // The pivot comes after the edges in the file's key order; the edges must stay where written.
  ExpectRect(frame->ScreenRect(), {40, 0, 1840, 1080}, "frame inset 40 from both sides");
  ExpectNear(frame->pivot, {0, 1}, "pivot as written");

  GameObject* play = &panel->transform().Find("Frame/PlayBtn")->gameObject();
  auto* playRect = play->GetComponent<RectTransform>();
  ExpectNear(playRect->anchoredPosition(), {0, -120}, "anchoredPosition wins over position");
  EXPECT_EQ(play->transform().localPosition().z, 3.0f) << "position's z is kept";
  // The button's centre is 120 below the screen's, at (960, 660); half of 320x110 off that gives
  // the top-left corner (800, 605).
  ExpectRect(playRect->ScreenRect(), {960 - 160, 540 + 120 - 55, 320, 110}, "button in pixels");
  EXPECT_EQ(play->GetComponent<Image>()->cornerRadius, 24.0f);
  EXPECT_EQ(panel->transform().Find("Frame/PlayBtn/Label")->gameObject().GetComponent<Text>()->text, "开始");

  auto* bar = panel->transform().Find("Frame/Bar")->gameObject().GetComponent<Slider>();
  EXPECT_EQ(bar->value(), 10.0f) << "a value past the maximum is clamped";
  ASSERT_TRUE(bar->fillRect);
  // Nothing here calls SetValue, so loading the template has to bring the fill into line by
  // itself.
  EXPECT_EQ(bar->fillRect->anchorMax.x, 1.0f) << "the fill follows the clamped value";
  auto* fill = bar->fillRect->GetComponent<Image>();
  EXPECT_EQ(fill->type, Image::Type::Filled);
  EXPECT_EQ(fill->fillMethod, FillMethod::Horizontal);
}

TEST_F(UiDataTest, EdgesTogetherWithASizeAreRefusedWithTheirPlace) {
  try {
    Resources::Instantiate("UI/BadEdges");
    // Records a failure and returns. An exception of another type is not caught below and fails
    // the test through gtest.
    FAIL() << "the template loaded";
  } catch (const DataError& e) {
    std::string what = e.what();
    // The message must lead to the mistake: the file, the object, the component and the key. Each
    // is looked for separately, which leaves the wording around them free.
    EXPECT_NE(what.find("BadEdges.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Frame"), std::string::npos) << what;
    EXPECT_NE(what.find("RectTransform."), std::string::npos) << what;
    EXPECT_NE(what.find("sizeDelta"), std::string::npos) << what;
  }
}

}  // namespace
