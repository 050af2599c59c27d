// What canvases draw: order, colour with the groups' alpha, placement in pixels, fills, slices,
// and the crop of a RectMask2D.
#include <SDL.h>

#include <memory>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Builds small canvases and inspects the draw list they produce, without rendering anything. Every
// call to Draw or Quads collects the list afresh, so a test can change one setting and look again.
class UiDrawTest : public UiFixture {
 protected:
  static DrawList Draw(Canvas* canvas) {
    DrawList list;
    canvas->AppendTo(list, Screen::width(), Screen::height());
    return list;
  }
  static std::vector<DrawQuad> Quads(Canvas* canvas) {
    std::vector<DrawQuad> out;
    // Text items are skipped here, so a test about text has to read the full list from Draw.
    for (auto& item : Draw(canvas).items) {
      if (item.kind == DrawItem::Kind::Quad) out.push_back(item.quad);
    }
    return out;
  }
  // A sprite over a blank picture of the given size.
  static Sprite BlankSprite(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    Sprite sprite;
    sprite.picture = std::make_shared<Picture>(s, "blank");
    sprite.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return sprite;
  }
};

TEST_F(UiDrawTest, NestedGroupAlphasMultiplyIntoTheColour) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0});
  auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  RectTransform* frame = MakeRect(panel, "Frame", {0, 0}, {1, 1}, {0, 0});
  auto* inner = frame->gameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.4f;
  Image* image = MakeImage(frame, "Icon", {100, 100});
  image->color = {1, 0.5f, 0.25f, 0.8f};

  auto quads = Quads(canvas);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].color.a, 0.5f * 0.4f * 0.8f, 1e-5f);
  EXPECT_NEAR(quads[0].color.g, 0.5f, 1e-5f) << "only the alpha is multiplied";

  // Only the groups above the inner one drop out: 0.4 * 0.8 = 0.32, without the outer 0.5. The
  // image's own alpha still counts.
  inner->ignoreParentGroups = true;
  EXPECT_NEAR(Quads(canvas)[0].color.a, 0.4f * 0.8f, 1e-5f) << "a group ignoring its parents starts afresh";
  inner->ignoreParentGroups = false;

  // The inner group takes its parents into account again by now, so a zero in the outer group
  // makes the whole product zero.
  outer->alpha = 0;
  EXPECT_TRUE(Quads(canvas).empty()) << "alpha 0 draws nothing";
  outer->alpha = 1;
  image->gameObject().SetActive(false);
  EXPECT_TRUE(Quads(canvas).empty()) << "inactive objects draw nothing";
  image->gameObject().SetActive(true);
  canvas->SetEnabled(false);
  EXPECT_TRUE(Quads(canvas).empty()) << "a disabled canvas draws nothing";
}

TEST_F(UiDrawTest, ParentsDrawBeforeChildrenAndTheLastSiblingOnTop) {
  Canvas* canvas = MakeCanvas();
  Image* panel = MakeImage(canvas, "Panel", {10, 10});
  Image* a = MakeImage(panel, "A", {20, 20});
  MakeImage(a, "A1", {30, 30});
  Image* b = MakeImage(panel, "B", {40, 40});
  // Each image has its own width, so the list of widths names the images in drawing order.
  auto widths = [&] {
    std::vector<float> out;
    for (auto& q : Quads(canvas)) out.push_back(q.screenRect.width);
    return out;
  };
  EXPECT_EQ(widths(), (std::vector<float>{10, 20, 30, 40}));
  // B moves ahead of A, and A1 stays right behind its parent: a whole subtree is drawn before the
  // next sibling.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(widths(), (std::vector<float>{10, 40, 20, 30}));
  EXPECT_GT(canvas->drawOrder(), 0) << "canvases draw after the world";
}

TEST_F(UiDrawTest, QuadsAndTextAreSizedTurnedAndMirroredInPixels) {
  Screen::SetSize(2400, 1080);
  Canvas* canvas = MakeCanvas({1920, 1080}, 0);  // 1.25 pixels per unit
  RectTransform* holder = MakeRect(canvas, "Holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  holder->transform().SetLocalScale({2, 2, 1});
  Image* image = MakeImage(holder, "Card", {100, 40}, {40, 20});
  image->transform().SetLocalEulerAngles({0, 0, 90});
  auto quads = Quads(canvas);
  ASSERT_EQ(quads.size(), 1u);
  const DrawQuad& q = quads[0];
  // Centre: (40, 20) x 2 units from the screen centre, 1.25 px each, y flipped.
  EXPECT_NEAR(q.screenRect.x + q.screenRect.width / 2, 1200 + 100, 1e-3f);
  EXPECT_NEAR(q.screenRect.y + q.screenRect.height / 2, 540 - 50, 1e-3f);
  // The rectangle keeps the size from before the turn, 250 by 100, although the card stands on its
  // side. The turn is passed on separately in rotationDeg.
  EXPECT_NEAR(q.screenRect.width, 100 * 2 * 1.25f, 1e-3f);
  EXPECT_NEAR(q.screenRect.height, 40 * 2 * 1.25f, 1e-3f);
  EXPECT_NEAR(q.rotationDeg, -90, 1e-3f) << "a counter-clockwise turn is negative on the y-down screen";
  EXPECT_FALSE(q.flipX);

  image->transform().SetLocalEulerAngles({0, 0, 0});
  // A negative x scale must come out as a flip with a positive width. A negative width, or a turn
  // by 180 degrees, would fail the checks below.
  image->transform().SetLocalScale({-1, 1, 1});
  DrawQuad mirrored = Quads(canvas)[0];
  EXPECT_TRUE(mirrored.flipX);
  EXPECT_NEAR(mirrored.rotationDeg, 0, 1e-3f);
  EXPECT_NEAR(mirrored.screenRect.width, 250, 1e-3f);

  // Hides the image so that the label is the only item left in the list.
  image->gameObject().SetActive(false);
  RectTransform* label = MakeRect(holder, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50});
  auto* text = label->gameObject().AddComponent<Text>();
  text->text = "Coins 12";
  text->fontSize = 20;
  text->outlineColor = {0, 0, 0, 1};
  label->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto items = Draw(canvas).items;
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].kind, DrawItem::Kind::Text);
  // The font follows the parent's scale and the canvas scale alike: 20 * 2 * 1.25 = 50 pixels.
  EXPECT_NEAR(items[0].text.fontSize, 20 * 2 * 1.25f, 1e-3f) << "font size in pixels";
  EXPECT_NEAR(items[0].text.screenRect.width, 200 * 2 * 1.25f, 1e-3f);
  EXPECT_NEAR(items[0].text.outline.a, 0.5f, 1e-5f) << "the outline fades with the group";
}

TEST_F(UiDrawTest, FillSliceAndAspectSettingsReachTheQuad) {
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage(canvas, "Bar", {200, 100});
  image->fillAmount = 0.3f;
  image->fillMethod = FillMethod::Vertical;
  EXPECT_EQ(Quads(canvas)[0].fillAmount, 1.0f) << "a Simple image ignores the fill";
  image->type = Image::Type::Filled;
  EXPECT_NEAR(Quads(canvas)[0].fillAmount, 0.3f, 1e-6f);
  EXPECT_EQ(Quads(canvas)[0].fillMethod, FillMethod::Vertical);
  // A value below the range counts as an empty fill, so no quad is produced rather than one with a
  // negative size.
  image->SetFillAmount(-2);
  EXPECT_TRUE(Quads(canvas).empty()) << "an empty fill draws nothing";

  image->type = Image::Type::Sliced;
  image->sprite = BlankSprite(64, 64);
  image->sprite.borderLeft = image->sprite.borderRight = 16;
  image->sprite.pixelsPerUnit = 200;
  // 1920 / 1536 and 1080 / 864 are both 1.25, so the scale is the same whichever side of the
  // screen the scaler goes by.
  canvas->GetComponent<CanvasScaler>()->referenceResolution = {1536, 864};  // 1.25 px per unit
  DrawQuad sliced = Quads(canvas)[0];
  EXPECT_TRUE(sliced.sliced);
  // At 200 sprite pixels per unit the borders shrink to half: 1.25 * 100 / 200 = 0.625.
  EXPECT_NEAR(sliced.borderScale, 1.25f * 100 / 200, 1e-4f) << "screen pixels per sprite pixel";

  image->type = Image::Type::Simple;
  image->sprite = BlankSprite(64, 32);
  image->preserveAspect = true;
  // A 64 by 32 picture in a square of 100 units fits by its width: 100 by 50 units, which is 125
  // by 62.5 pixels.
  image->GetComponent<RectTransform>()->sizeDelta = {100, 100};
  DrawQuad fitted = Quads(canvas)[0];
  EXPECT_NEAR(fitted.screenRect.width, 125, 1e-3f);
  EXPECT_NEAR(fitted.screenRect.height, 62.5f, 1e-3f) << "2:1 inside a square";
  EXPECT_NEAR(fitted.screenRect.y + fitted.screenRect.height / 2, 540, 1e-3f) << "centred by the pivot";
}

TEST_F(UiDrawTest, RectMaskCropsDrawingAndRayCasts) {
  Canvas* canvas = MakeCanvas();
  // Centred on the screen, the mask spans x from 860 to 1060. The first image spans 1010 to 1110
  // and is cut at 1060. The second spans 1310 to 1410 and falls wholly outside.
  RectTransform* view = MakeRect(canvas, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  Image* half = MakeImage(view, "Half", {100, 100}, {100, 0});
  Image* gone = MakeImage(view, "Gone", {100, 100}, {400, 0});
  half->sprite = BlankSprite(100, 100);
  (void)gone;
  auto quads = Quads(canvas);
  ASSERT_EQ(quads.size(), 1u) << "what lies wholly outside the mask is not drawn";
  EXPECT_NEAR(quads[0].screenRect.x, 960 + 50, 1e-3f);
  EXPECT_NEAR(quads[0].screenRect.width, 50, 1e-3f) << "cut at the mask's right edge";
  // The source rectangle has to shrink along with the quad, or the full 100 pixel picture would be
  // squeezed into the 50 pixels that remain.
  EXPECT_NEAR(quads[0].sprite.rect.width, 50, 1e-3f) << "and the picture with it";
  EXPECT_EQ(HitNames({960 + 70, 540}), (std::vector<std::string>{"Half"}));
  // x = 1080 lies within the image's own rectangle but beyond the mask's edge at 1060, so the crop
  // has to apply to ray casts as well as to drawing.
  EXPECT_TRUE(HitNames({960 + 120, 540}).empty()) << "the hidden part is not hit";
}

}  // namespace
