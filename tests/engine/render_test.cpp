// Drawing on a software surface and reading the pixels back: quads, sprites, nine-slices, fill
// crops, lines and text; and the line breaking of text.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_cache.h"
#include "render_test_support.h"

using namespace engine;
using namespace render_test;

namespace {

struct Sample {
  int x, y;
  Rgba expected;
};

bool Near(Rgba a, Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void ExpectSamples(const Canvas& c, const std::vector<Sample>& samples, const std::string& name) {
  for (const Sample& s : samples) {
    EXPECT_TRUE(Near(c.At(s.x, s.y), s.expected))
        << name << ": at (" << s.x << "," << s.y << ") got " << c.At(s.x, s.y) << ", expected " << s.expected;
  }
}

DrawList BlackList() {
  DrawList list;
  list.clearColor = Color::Black();
  return list;
}

Sprite WholeSprite(SDL_Surface* s, const std::string& name) {
  Sprite sprite;
  sprite.picture = std::make_shared<Picture>(s, name);
  sprite.rect = {0, 0, static_cast<float>(sprite.picture->width()), static_cast<float>(sprite.picture->height())};
  return sprite;
}

TEST(RenderBackend, PlainQuadFillsItsRectOnly) {
  Canvas canvas(64, 64);
  DrawList list = BlackList();
  DrawQuad q;
  q.screenRect = {16, 8, 24, 32};
  q.color = {1, 0, 0, 1};
  list.Add(q);
  canvas.backend->Render(list);
  ExpectSamples(canvas, {{17, 9, kRed}, {38, 38, kRed}, {28, 24, kRed}, {14, 24, kBlack}, {42, 24, kBlack},
                         {28, 6, kBlack}, {28, 42, kBlack}},
                "red quad");
}

// Quads and lines are drawn in one geometry call per run of one texture, in list order.
TEST(RenderBackend, ARunOfOneTextureIsOneDrawCall) {
  Canvas canvas(64, 64);
  Sprite a = WholeSprite(Quadrants(8), "a"), b = WholeSprite(Quadrants(8), "b");
  DrawList list = BlackList();
  auto quad = [&](const Sprite* sprite, float x) {
    DrawQuad q;
    q.screenRect = {x, 0, 8, 8};
    if (sprite) q.sprite = *sprite;
    list.Add(q);
  };
  quad(nullptr, 0);
  quad(nullptr, 8);  // plain, plain: one call
  quad(&a, 16);
  quad(&a, 24);  // a, a: one call
  quad(&b, 32);  // b
  quad(&a, 40);  // a again: its own call, to keep b below it
  DrawLine& line = list.AddLine();
  line.points = {{0, 40}, {60, 40}};
  line.widths = {4, 4};
  line.colors = {Color::White(), Color::White()};
  quad(nullptr, 48);  // the line and a plain quad: one call
  canvas.backend->Render(list);
  EXPECT_EQ(canvas.backend->geometryCalls(), 5);
  ExpectSamples(canvas, {{2, 2, kWhite}, {10, 2, kWhite}, {17, 1, kRed}, {31, 7, kWhite}, {33, 1, kRed},
                         {47, 7, kWhite}, {30, 40, kWhite}, {50, 2, kWhite}},
                "batched");
}

// A picture read from a file keeps its encoded bytes and decodes them when its pixels are first
// wanted; a cache that lets the pixels go once it has the texture gets them back on request.
TEST(RenderBackend, PicturesDecodeOnFirstUseAndLetThePixelsGo) {
  std::filesystem::path file = DataDir() / "lazy.png";
  WritePng(Quadrants(8), file);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(DataDir());
  auto picture = std::make_shared<Picture>(bytes, 8, 8, "lazy");
  EXPECT_FALSE(picture->holdsPixels());
  EXPECT_EQ(picture->width(), 8);
  Canvas canvas(16, 16);
  TextureCache cache(canvas.backend->sdlRenderer());
  cache.SetReleasePixels(true);
  EXPECT_NE(cache.Get(picture), nullptr);
  EXPECT_FALSE(picture->holdsPixels());
  ASSERT_NE(picture->surface(), nullptr);  // decoded again
  EXPECT_EQ(PixelAt(picture->surface(), 7, 0), kGreen);

  // Bytes that do not decode to the size the header gave are refused, once, and draw nothing.
  auto liar = std::make_shared<Picture>(bytes, 9, 8, "liar");
  EXPECT_EQ(liar->surface(), nullptr);
  EXPECT_EQ(liar->width(), 0);
  EXPECT_EQ(cache.Get(liar), nullptr);
}

TEST(RenderBackend, HalfTransparentQuadBlendsOverWhatIsBelow) {
  Canvas canvas(32, 32);
  DrawList list = BlackList();
  DrawQuad below;
  below.screenRect = {0, 0, 32, 32};
  below.color = {0, 0, 1, 1};
  DrawQuad above = below;
  above.color = {1, 0, 0, 0.5f};
  list.Add(below);
  list.Add(above);
  canvas.backend->Render(list);
  ExpectSamples(canvas, {{16, 16, {128, 0, 127, 255}}}, "blend");
}

struct SpriteCase {
  std::string name;
  bool flipX = false, flipY = false;
  float rotation = 0;
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  std::vector<Sample> samples;
};

// The picture's quadrants (red, green / blue, white) drawn into (10, 10)-(50, 50).
TEST(RenderBackend, SpritesKeepOrientationFlipRotationAndTint) {
  const std::vector<SpriteCase> cases = {
      {"plain", false, false, 0, {0.5f, 0.5f}, Color::White(),
       {{20, 20, kRed}, {40, 20, kGreen}, {20, 40, kBlue}, {40, 40, kWhite}, {5, 5, kBlack}}},
      {"flipX", true, false, 0, {0.5f, 0.5f}, Color::White(),
       {{20, 20, kGreen}, {40, 20, kRed}, {20, 40, kWhite}, {40, 40, kBlue}}},
      {"flipY", false, true, 0, {0.5f, 0.5f}, Color::White(),
       {{20, 20, kBlue}, {40, 20, kWhite}, {20, 40, kRed}, {40, 40, kGreen}}},
      {"quarter turn clockwise", false, false, 90, {0.5f, 0.5f}, Color::White(),
       {{20, 20, kBlue}, {40, 20, kRed}, {20, 40, kWhite}, {40, 40, kGreen}}},
      {"turn about the top-left pivot", false, false, 90, {0, 1}, Color::White(),
       {{5, 20, kRed}, {20, 20, kBlack}, {5, 45, kGreen}}},
      {"tinted", false, false, 0, {0.5f, 0.5f}, {0.5f, 1, 1, 1},
       {{20, 20, {128, 0, 0, 255}}, {40, 20, kGreen}, {40, 40, {128, 255, 255, 255}}}},
  };
  Sprite sprite = WholeSprite(Quadrants(4), "quadrants");
  for (const SpriteCase& c : cases) {
    Canvas canvas(64, 64);
    DrawList list = BlackList();
    DrawQuad q;
    q.screenRect = {10, 10, 40, 40};
    q.sprite = sprite;
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    q.rotationDeg = c.rotation;
    q.pivot = c.pivot;
    q.color = c.color;
    list.Add(q);
    canvas.backend->Render(list);
    ExpectSamples(canvas, c.samples, c.name);
  }
}

// A 9x9 frame: 3x3 green corners, blue edges, a white middle.
SDL_Surface* Frame() {
  return MakeSurface(9, 9, [](int x, int y) {
    bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
    return edgeX && edgeY ? kGreen : (edgeX || edgeY ? kBlue : kWhite);
  });
}

TEST(RenderBackend, NineSliceKeepsCornersAndStretchesTheMiddle) {
  Sprite sprite = WholeSprite(Frame(), "frame");
  sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 3;
  struct Case {
    std::string name;
    Rect rect;
    std::vector<Sample> samples;
  };
  const std::vector<Case> cases = {
      // Corners are 12 px (3 px at scale 4) however large the quad.
      {"large", {0, 0, 60, 48},
       {{6, 6, kGreen}, {54, 6, kGreen}, {6, 42, kGreen}, {54, 42, kGreen}, {30, 6, kBlue}, {6, 24, kBlue},
        {14, 14, kWhite}, {30, 24, kWhite}, {46, 34, kWhite}}},
      // Smaller than its borders: they shrink evenly and meet in the middle.
      {"smaller than the borders", {0, 0, 16, 16}, {{3, 3, kGreen}, {12, 12, kGreen}, {12, 3, kGreen}}},
  };
  for (const Case& c : cases) {
    Canvas canvas(64, 64);
    DrawList list = BlackList();
    DrawQuad q;
    q.screenRect = c.rect;
    q.sprite = sprite;
    q.sliced = true;
    q.borderScale = 4;
    list.Add(q);
    canvas.backend->Render(list);
    ExpectSamples(canvas, c.samples, c.name);
  }
}

TEST(RenderBackend, FillAmountCropsWithoutSquashing) {
  struct Case {
    std::string name;
    FillMethod method;
    float amount;
    bool sprite;
    std::vector<Sample> samples;
  };
  // Quad (8, 8)-(56, 56); quadrant centres at 20 and 44.
  const std::vector<Case> cases = {
      {"horizontal half", FillMethod::Horizontal, 0.5f, false, {{16, 32, kWhite}, {30, 20, kWhite}, {48, 32, kBlack}}},
      {"vertical half", FillMethod::Vertical, 0.5f, false, {{32, 48, kWhite}, {32, 16, kBlack}}},
      {"radial quarter", FillMethod::Radial360, 0.25f, false,
       {{20, 44, kWhite}, {20, 20, kBlack}, {44, 20, kBlack}, {44, 44, kBlack}}},
      {"radial three quarters", FillMethod::Radial360, 0.75f, false,
       {{20, 44, kWhite}, {20, 20, kWhite}, {44, 20, kWhite}, {44, 44, kBlack}}},
      {"nothing", FillMethod::Horizontal, 0, false, {{20, 20, kBlack}, {44, 44, kBlack}}},
      // The sprite keeps its scale: the left half of the quad shows the left half of the picture.
      {"sprite horizontal half", FillMethod::Horizontal, 0.5f, true,
       {{20, 20, kRed}, {28, 20, kRed}, {20, 44, kBlue}, {44, 20, kBlack}}},
  };
  Sprite sprite = WholeSprite(Quadrants(4), "quadrants");
  for (const Case& c : cases) {
    Canvas canvas(64, 64);
    DrawList list = BlackList();
    DrawQuad q;
    q.screenRect = {8, 8, 48, 48};
    if (c.sprite) q.sprite = sprite;
    q.fillMethod = c.method;
    q.fillAmount = c.amount;
    list.Add(q);
    canvas.backend->Render(list);
    ExpectSamples(canvas, c.samples, c.name);
  }
}

TEST(RenderBackend, RoundedCornersLeaveTheCornerOut) {
  Canvas canvas(64, 64);
  DrawList list = BlackList();
  DrawQuad q;
  q.screenRect = {8, 8, 48, 48};
  q.cornerRadius = 16;
  list.Add(q);
  canvas.backend->Render(list);
  ExpectSamples(canvas, {{9, 9, kBlack}, {54, 54, kBlack}, {32, 32, kWhite}, {32, 9, kWhite}, {9, 32, kWhite}},
                "rounded");
}

TEST(RenderBackend, LinesHaveTheirWidthAndBlendTheirColours) {
  Canvas canvas(64, 64);
  DrawList list = BlackList();
  DrawLine line;
  line.points = {{8, 32}, {56, 32}};
  line.widths = {8, 8};
  line.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  list.Add(line);
  canvas.backend->Render(list);
  EXPECT_TRUE(Near(canvas.At(9, 32), kRed, 12)) << canvas.At(9, 32);
  EXPECT_TRUE(Near(canvas.At(55, 32), kBlue, 12)) << canvas.At(55, 32);
  Rgba middle = canvas.At(32, 30);
  EXPECT_GT(middle.r, 90);
  EXPECT_GT(middle.b, 90);
  EXPECT_EQ(canvas.At(32, 38), kBlack) << "wider than 8 px";
  EXPECT_EQ(canvas.At(32, 26), kBlack) << "wider than 8 px";
}

TEST(RenderBackend, ASharpTurnDoesNotSpike) {
  Canvas canvas(64, 64);
  DrawList list = BlackList();
  DrawLine line;
  line.points = {{8, 8}, {48, 32}, {8, 56}};
  line.widths = {4};  // shorter than the points: the last width carries on
  list.Add(line);
  canvas.backend->Render(list);
  EXPECT_EQ(canvas.At(30, 21), kWhite);
  EXPECT_EQ(canvas.At(62, 32), kBlack);
}

// ---- Text ----

struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  int bands = 0;  // runs of rows with ink: lines of text
  int pixels = 0;
};

Ink FindInk(const Canvas& c, Rgba background) {
  Ink ink;
  bool previousRow = false;
  for (int y = 0; y < c.surface->h; ++y) {
    bool row = false;
    for (int x = 0; x < c.surface->w; ++x) {
      if (Near(c.At(x, y), background, 40)) continue;
      row = true;
      ++ink.pixels;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
    if (row && !previousRow) ++ink.bands;
    previousRow = row;
  }
  return ink;
}

class RenderText : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FontLibrary::Instance().available()) << "needs fonts-wqy-microhei"; }

  Ink Draw(const DrawText& t, int w = 480, int h = 200) {
    Canvas canvas(w, h);
    DrawList list = BlackList();
    list.Add(t);
    canvas.backend->Render(list);
    return FindInk(canvas, kBlack);
  }
};

TEST_F(RenderText, EnglishAndChineseDrawInsideTheRectAndWrapWhenNarrow) {
  struct Case {
    std::string text;
    float narrowWidth;
  };
  for (const Case& c : std::vector<Case>{{"Hello world", 90}, {"你好世界", 56}}) {
    DrawText t;
    t.text = c.text;
    t.fontSize = 24;
    t.screenRect = {20, 30, 400, 60};
    Ink wide = Draw(t);
    EXPECT_GT(wide.pixels, 50) << c.text;
    EXPECT_EQ(wide.bands, 1) << c.text;
    EXPECT_GE(wide.minX, 20) << c.text;
    EXPECT_LE(wide.maxX, 420) << c.text;
    EXPECT_GE(wide.minY, 30) << c.text;
    EXPECT_LE(wide.maxY, 90) << c.text;

    t.screenRect = {20, 30, c.narrowWidth, 120};
    Ink narrow = Draw(t);
    EXPECT_EQ(narrow.bands, 2) << c.text;
    EXPECT_LE(narrow.maxX, 20 + c.narrowWidth) << c.text;

    t.wrap = false;
    EXPECT_EQ(Draw(t).bands, 1) << c.text << ": no wrapping asked";
  }
}

TEST_F(RenderText, ALongTextOverTheWholeBudgetIsLaidOutOnceWhileOtherTextsComeAndGo) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 400, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // A budget the long text alone passes: the case of a policy of tens of kilobytes.
    TextRenderer text(renderer, 40000);
    DrawText policy;
    for (int i = 0; i < 60; ++i) policy.text += "第" + std::to_string(i) + "条 隐私政策的内容 Privacy policy line. ";
    policy.fontSize = 18;
    policy.screenRect = {10, 10, 300, 2000};
    policy.clipped = true;
    policy.clip = {10, 10, 300, 380};
    for (int frame = 0; frame < 30; ++frame) {
      text.BeginFrame();
      text.Draw(policy);
      DrawText counter;  // a text that changes every frame beside it
      counter.text = std::to_string(frame);
      counter.fontSize = 18;
      counter.screenRect = {320, 10, 100, 30};
      text.Draw(counter);
    }
    EXPECT_EQ(text.layouts(), 1u + 30u) << "the policy once, the counter every frame";
    EXPECT_LE(text.cachedBlocks(), 3u) << "what is off the screen still goes";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// An outlined line is one texture, outline and fill laid together before the upload; it must
// look as the outline drawn tinted with the fill drawn tinted over it, on any background.
TEST_F(RenderText, AnOutlinedLineLooksAsItsOutlineWithTheFillDrawnOverIt) {
  const int w = 360, h = 80;
  SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* a = SDL_CreateSoftwareRenderer(mine);
  SDL_Renderer* b = SDL_CreateSoftwareRenderer(theirs);
  ASSERT_TRUE(a && b);
  struct Case {
    Color fill, outline;
    bool bold;
    int size;
  };
  const std::vector<Case> cases{{Color::White(), Color{0.1f, 0.15f, 0.3f, 1}, false, 28},
                                {Color{1, 0.85f, 0.2f, 1}, Color{0.35f, 0.1f, 0, 0.6f}, true, 40},
                                {Color{0.2f, 0.9f, 0.4f, 1}, Color{0, 0, 0, 1}, true, 16}};
  for (const Case& c : cases) {
    for (SDL_Renderer* r : {a, b}) {
      SDL_SetRenderDrawColor(r, 40, 120, 200, 255);  // a sea-blue background under the text
      SDL_RenderClear(r);
    }
    DrawText t;
    t.text = "Deck 甲板 1,234";
    t.fontSize = static_cast<float>(c.size);
    t.bold = c.bold;
    t.color = c.fill;
    t.outline = c.outline;
    t.wrap = false;
    t.alignment = TextAnchor::UpperLeft;
    t.screenRect = {10, 10, 340, 60};
    {
      TextRenderer text(a);
      text.BeginFrame();
      text.Draw(t);
    }
    // The reference: two white textures, the outline's then the fill's, each tinted as drawn.
    FontLibrary& fonts = FontLibrary::Instance();
    const int border = std::max(1, static_cast<int>(std::lround(c.size / 16.0f)));
    auto draw = [&](TTF_Font* font, Color color, int at) {
      ASSERT_NE(font, nullptr);
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
      ASSERT_NE(s, nullptr);
      SDL_Texture* tex = SDL_CreateTextureFromSurface(b, s);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      auto ch = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
      SDL_SetTextureColorMod(tex, ch(color.r), ch(color.g), ch(color.b));
      SDL_SetTextureAlphaMod(tex, ch(color.a));
      SDL_Rect dst{at, at, s->w, s->h};
      SDL_RenderCopy(b, tex, nullptr, &dst);
      SDL_DestroyTexture(tex);
      SDL_FreeSurface(s);
    };
    draw(fonts.Get(c.size, c.bold, border), c.outline, 10 - border);
    draw(fonts.Get(c.size, c.bold), c.fill, 10);
    int ink = 0, off = 0, worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Rgba p = PixelAt(mine, x, y), q = PixelAt(theirs, x, y);
        if (!(q == Rgba{40, 120, 200, 255})) ++ink;
        int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        worst = std::max(worst, d);
        if (d > 1) ++off;
      }
    }
    EXPECT_GT(ink, 200) << c.size;
    // Only the rounding of one blend against two: a step or two of 255 on edge pixels.
    EXPECT_LE(worst, 3) << c.size;
    EXPECT_LT(off, ink / 10) << c.size;
  }
  SDL_DestroyRenderer(a);
  SDL_DestroyRenderer(b);
  SDL_FreeSurface(mine);
  SDL_FreeSurface(theirs);
}

// Old values of a counter go once they have not been drawn for a while; what is drawn every
// frame stays however long, and a text that comes back after a pause is laid out again.
TEST_F(RenderText, TextsNotDrawnForAWhileAreFreedAndTheOnesDrawnStay) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 120, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    TextRenderer text(renderer);
    DrawText title;
    title.text = "Depth";
    title.fontSize = 24;
    title.outline = Color{0, 0, 0, 1};
    title.screenRect = {10, 10, 200, 40};
    DrawText counter = title;
    counter.screenRect = {10, 60, 200, 40};
    DrawText shop = title;  // a panel's label, shown at the start and again after a pause
    shop.text = "Shop";
    shop.screenRect = {210, 10, 100, 40};
    const int frames = static_cast<int>(TextRenderer::kIdleFrames) * 4;
    std::size_t most = 0, mostPixels = 0, firstFrame = 0;
    for (int frame = 0; frame < frames; ++frame) {
      text.BeginFrame();
      text.Draw(title);
      counter.text = std::to_string(frame) + " m";
      text.Draw(counter);
      if (frame < 5 || frame == frames - 1) text.Draw(shop);
      if (frame == 0) firstFrame = text.cachedPixels();
      most = std::max(most, text.cachedBlocks());
      mostPixels = std::max(mostPixels, text.cachedPixels());
    }
    EXPECT_EQ(text.layouts(), 1u + static_cast<std::size_t>(frames) + 2u)
        << "the title once, the counter every frame, the shop's label twice";
    // Idle blocks hold no more than the most a frame has drawn (the counter grows a digit or two).
    EXPECT_LE(mostPixels, firstFrame * 5 / 2) << "old counter values go";
    EXPECT_LT(most, TextRenderer::kIdleFrames / 4);
    // A long run of steady frames frees nothing that is still drawn.
    std::size_t before = text.layouts();
    for (int frame = 0; frame < frames; ++frame) {
      text.BeginFrame();
      text.Draw(title);
    }
    EXPECT_EQ(text.layouts(), before);
    EXPECT_EQ(text.cachedBlocks(), 1u) << "only the title is left";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(RenderText, AlignmentPlacesTheTextInTheRect) {
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 start, 1 middle, 2 end
  };
  const Rect rect{40, 20, 400, 160};
  for (const Case& c : std::vector<Case>{{TextAnchor::UpperLeft, 0, 0},
                                         {TextAnchor::MiddleCenter, 1, 1},
                                         {TextAnchor::LowerRight, 2, 2},
                                         {TextAnchor::UpperRight, 2, 0}}) {
    DrawText t;
    t.text = "Deckhand 甲板";
    t.fontSize = 24;
    t.alignment = c.anchor;
    t.screenRect = rect;
    Ink ink = Draw(t, 480, 200);
    float cx = (ink.minX + ink.maxX) / 2.0f, cy = (ink.minY + ink.maxY) / 2.0f;
    float ex = c.column == 0 ? rect.x : c.column == 1 ? rect.x + rect.width / 2 : rect.x + rect.width;
    float ey = c.row == 0 ? rect.y : c.row == 1 ? rect.y + rect.height / 2 : rect.y + rect.height;
    float halfW = (ink.maxX - ink.minX) / 2.0f, halfH = (ink.maxY - ink.minY) / 2.0f;
    // The ink's centre is half its size in from the anchored edge (a few pixels of bearing aside).
    float wantX = c.column == 0 ? ex + halfW : c.column == 1 ? ex : ex - halfW;
    float wantY = c.row == 0 ? ey + halfH : c.row == 1 ? ey : ey - halfH;
    EXPECT_NEAR(cx, wantX, 6) << static_cast<int>(c.anchor);
    EXPECT_NEAR(cy, wantY, 10) << static_cast<int>(c.anchor);
  }
}

// The one face is set to each request: a size, weight or outline asked before leaves nothing
// behind, so a text renders the same pixels however many other sizes came between.
TEST_F(RenderText, TheFontRendersTheSameAfterOtherSizesWeightsAndOutlines) {
  FontLibrary& fonts = FontLibrary::Instance();
  auto render = [&](int size, bool bold, int outline) {
    TTF_Font* font = fonts.Get(size, bold, outline);
    EXPECT_NE(font, nullptr);
    std::vector<Uint8> pixels;
    if (!font) return pixels;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Deck 甲板 42", SDL_Color{255, 255, 255, 255});
    EXPECT_NE(s, nullptr);
    if (!s) return pixels;
    pixels.push_back(static_cast<Uint8>(s->w));
    pixels.push_back(static_cast<Uint8>(s->h));
    for (int y = 0; y < s->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
      pixels.insert(pixels.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return pixels;
  };
  const std::vector<Uint8> plain = render(24, false, 0);
  const std::vector<Uint8> boldOutlined = render(24, true, 2);
  ASSERT_GT(plain.size(), 2u);
  EXPECT_NE(plain, boldOutlined);
  const int smallHeight = TTF_FontHeight(fonts.Get(24, false));
  const int bigHeight = TTF_FontHeight(fonts.Get(48, false));
  EXPECT_GT(bigHeight, smallHeight * 3 / 2);
  render(40, true, 3);
  render(12, false, 1);
  EXPECT_EQ(render(24, true, 2), boldOutlined);
  EXPECT_EQ(render(24, false, 0), plain);
  EXPECT_EQ(fonts.Get(24, false), fonts.Get(48, true, 2)) << "one face for every size";
}

TEST_F(RenderText, TooTallTextShrinksToFitTheRect) {
  TTF_Font* font = FontLibrary::Instance().Get(24, false);
  ASSERT_NE(font, nullptr);
  float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  DrawText t;
  t.text = "Line one\n第二行";
  t.fontSize = 24;
  t.screenRect = {20, 40, 400, lineSkip * 1.7f};  // two lines at 24 px do not fit, at ~20 px they do
  Ink ink = Draw(t);
  EXPECT_EQ(ink.bands, 2);
  EXPECT_GE(ink.minY, 40);
  EXPECT_LE(ink.maxY, 40 + lineSkip * 1.7f);
}

TEST_F(RenderText, ColourAndOutline) {
  DrawText t;
  t.text = "Outline";
  t.fontSize = 32;
  t.color = {1, 0, 0, 1};
  t.screenRect = {10, 10, 300, 80};
  auto count = [&](Rgba want) {
    Canvas canvas(320, 100);
    DrawList list = BlackList();
    list.Add(t);
    canvas.backend->Render(list);
    int n = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 320; ++x) n += Near(canvas.At(x, y), want, 10) ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(count(kRed), 100);
  EXPECT_EQ(count(kGreen), 0);
  t.outline = {0, 1, 0, 1};
  EXPECT_GT(count(kGreen), 50);
  EXPECT_GT(count(kRed), 50);
}

TEST(RenderTextWithoutFont, LogsOnceAndDrawsNothing) {
  // A fontconfig setup that knows no fonts at all.
  std::filesystem::path conf = std::filesystem::temp_directory_path() / ("deckhand-nofonts-" + std::to_string(getpid()) + ".conf");
  { std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig></fontconfig>"; }
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  FontLibrary::Reset();
  LogCapture log;
  DrawText t;
  t.text = "Hello 你好";
  t.screenRect = {0, 0, 200, 60};
  int inked = 0;
  for (int frame = 0; frame < 3; ++frame) {
    Canvas canvas(200, 60);
    DrawList list = BlackList();
    list.Add(t);
    canvas.backend->Render(list);
    inked += FindInk(canvas, kBlack).pixels;
  }
  unsetenv("FONTCONFIG_FILE");
  FontLibrary::Reset();
  std::filesystem::remove(conf);
  EXPECT_EQ(inked, 0);
  EXPECT_EQ(log.Count("text is off"), 1);
  EXPECT_TRUE(FontLibrary::Instance().available()) << "the real fonts are found again";
}

// ---- Line breaking ----

// Every code point is 10 px wide.
int FixedWidth(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    TextLayout::Next(s, i);
    ++n;
  }
  return n * 10;
}

TEST(TextLayoutTest, BreaksAtSpacesBetweenCjkCharactersAndAtNewlines) {
  struct Case {
    std::string text;
    int width;
    bool wrap;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"hello world", 200, true, {"hello world"}},
      {"hello world", 60, true, {"hello", "world"}},
      {"one two three four", 90, true, {"one two", "three", "four"}},
      {"你好世界", 20, true, {"你好", "世界"}},
      {"你好世界", 30, true, {"你好世", "界"}},
      // Closing punctuation never starts a line.
      {"你好，世界", 20, true, {"你", "好，", "世界"}},
      {"line\nnext", 200, true, {"line", "next"}},
      {"a\n\nb", 200, true, {"a", "", "b"}},
      {"abcdefghij", 40, true, {"abcd", "efgh", "ij"}},
      {"OK中文混排", 30, true, {"OK中", "文混排"}},
      {"hello world", 60, false, {"hello world"}},
      {"hello world\nagain", 60, false, {"hello world", "again"}},
      {"", 60, true, {""}},
      {"no limit here", 0, true, {"no limit here"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLayout::Wrap(c.text, c.width, c.wrap, FixedWidth), c.lines) << c.text << " @" << c.width;
  }
}

TEST(TextLayoutTest, InvalidUtf8IsReadOneByteAtATime) {
  std::string bad = "a\xff\xe4\xbd" "b";  // a stray byte and a cut-off sequence
  std::vector<char32_t> seen;
  for (size_t i = 0; i < bad.size();) seen.push_back(TextLayout::Next(bad, i));
  EXPECT_EQ(seen, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, 0xFFFD, U'b'}));
  auto lines = TextLayout::Wrap(bad, 20, true, FixedWidth);
  std::string joined;
  for (auto& l : lines) joined += l;
  EXPECT_EQ(joined, bad) << "no byte lost or invented";
}

}  // namespace

// Textures of a screen that was left go: after their grace without being drawn, or at once when
// a new upload would take the textures over their budget (but never those drawn a moment ago,
// such as the other frames of an animation). A picture drawn again is decoded and uploaded again.
TEST(RenderBackend, TexturesOfAScreenLeftAreFreedAndComeBackWhenDrawnAgain) {
  std::filesystem::path file = DataDir() / "screen.png";
  WritePng(Quadrants(64), file);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(DataDir());
  auto menu = std::make_shared<Picture>(bytes, 64, 64, "menu");
  auto boat = std::make_shared<Picture>(bytes, 64, 64, "boat");
  auto wave = std::make_shared<Picture>(bytes, 64, 64, "wave");
  const std::size_t one = 64 * 64 * 4;
  Canvas canvas(16, 16);
  TextureCache cache(canvas.backend->sdlRenderer());
  cache.SetReleasePixels(true);

  cache.BeginFrame(0);
  ASSERT_NE(cache.Get(menu), nullptr);
  cache.BeginFrame(0.1);
  ASSERT_NE(cache.Get(boat), nullptr);
  EXPECT_EQ(cache.bytes(), 2 * one) << "the menu was drawn a moment ago: kept, budget or not";
  cache.Sweep(1);
  EXPECT_EQ(cache.size(), 2u);
  cache.BeginFrame(TextureCache::kGraceSeconds + 0.5);
  cache.Get(boat);
  cache.Sweep(TextureCache::kGraceSeconds + 0.5);
  EXPECT_EQ(cache.size(), 1u) << "the menu, not drawn for its grace, is freed";
  EXPECT_EQ(cache.bytes(), one);

  // Over budget: the boat, not drawn for more than the budget's grace, makes room for the wave.
  cache.BeginFrame(TextureCache::kGraceSeconds + 1.5);
  ASSERT_NE(cache.Get(wave), nullptr);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), one);

  EXPECT_FALSE(menu->holdsPixels());
  cache.BeginFrame(TextureCache::kGraceSeconds + 1.6);
  ASSERT_NE(cache.Get(menu), nullptr) << "a second visit decodes and uploads again";
  cache.Get(wave);
  EXPECT_EQ(cache.size(), 2u);

  // A scene load: what the next frame does not draw is the old screen's, and goes after it.
  cache.ScreenLeft();
  cache.BeginFrame(TextureCache::kGraceSeconds + 1.7);
  cache.Get(wave);
  EXPECT_TRUE(cache.leftScreenDue());
  cache.Sweep(TextureCache::kGraceSeconds + 1.7);
  EXPECT_EQ(cache.size(), 1u) << "the menu, drawn a moment ago but not on the new screen, is freed";
  EXPECT_FALSE(cache.leftScreenDue());

  // Marked before its frame uploads anything, the new screen keeps what it shares with the old
  // one and the rest goes first: the two screens are not held at once.
  cache.Get(menu);
  ASSERT_EQ(cache.size(), 2u);
  cache.ScreenLeft();
  cache.BeginFrame(TextureCache::kGraceSeconds + 1.8);
  cache.Keep(*wave);
  cache.Sweep(TextureCache::kGraceSeconds + 1.8);
  EXPECT_EQ(cache.size(), 1u) << "the menu goes before the boat comes";
  ASSERT_NE(cache.Get(boat), nullptr);
  cache.Get(wave);
  EXPECT_EQ(cache.bytes(), 2 * one);

  cache.Sweep(100);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}
