// The world on screen: camera mapping, sprites, lines and trails through the real frame loop, the
// renderer's draw sources, screenshots, and sprites named by data.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "render_test_support.h"

using namespace engine;
using namespace render_test;

namespace {

// Runs each test against the real frame loop with pictures generated on the spot. SetUp swaps in a
// temporary assets folder and clean world, renderer and screen state. A test then builds objects
// with MakeCamera and MakeSprite, advances time with Frames, and reads what would be drawn through
// Quads or a screenshot. The world, renderer, sprite cache, assets folder and screen size are
// shared by the whole process, so TearDown empties the first three and restores the assets folder
// for the next test.
class RenderWorld : public ::testing::Test {
 protected:
  // The old assets folder is remembered before it is replaced, and the sprite cache is cleared
  // after the switch so that no picture loaded from another folder answers for a path used here.
  // The 800x600 size is what most expected coordinates below are worked out from.
  void SetUp() override {
    previousAssets_ = Resources::AssetsDir();
    // Pictures are made here: a 100x100 red square (1 unit at 100 pixels per unit) and the
    // four-colour quadrants.
    std::filesystem::path assets = DataDir() / "assets";
    // The folder on disk is lower case, while the tests load the picture as "Sprites/Test/Red".
    WritePng(MakeSurface(100, 100, [](int, int) { return kRed; }), assets / "sprites" / "Test" / "Red.png");
    WritePng(Quadrants(4), assets / "sprites" / "Test" / "Quadrants.png");
    Resources::SetAssetsDir(assets);
    Sprites::ClearCache();
    World::Reset();
    Renderer::Reset();
    Screen::SetSize(800, 600);
    InstallRenderer();
  }
  // Objects go before the renderer state and the sprite cache they draw from. The error_code
  // overload keeps a failed clean-up of the folder from throwing out of TearDown.
  void TearDown() override {
    World::Reset();
    Renderer::Reset();
    Sprites::ClearCache();
    Resources::SetAssetsDir(previousAssets_);
    std::error_code ec;
    std::filesystem::remove_all(DataDir(), ec);
  }

  // `size` is half the visible height in world units: 3 on a 600 px high screen shows 6 units, so
  // 100 px a unit. The tag is what lets Camera::main() find it; without it no world is drawn.
  Camera* MakeCamera(Vec2 at, float size) {
    GameObject* g = World::Instance().CreateGameObject("Main Camera");
    g->tag = "MainCamera";
    g->transform().SetPosition({at.x, at.y, -10});  // the usual 2D camera, in front of the scene
    Camera* c = g->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
  // The sprite is one world unit square at scale 1, centred on `at`. The default order of 0 leaves
  // creation order to decide between sprites made this way.
  SpriteRenderer* MakeSprite(const std::string& name, Vec2 at, int order = 0) {
    GameObject* g = World::Instance().CreateGameObject(name);
    g->transform().SetPosition(at);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Load("Sprites/Test/Red");
    r->sortingOrder = order;
    return r;
  }
  // Each step is a whole world frame, drawing included, so lastFrame() afterwards describes the
  // last of the n frames.
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) World::Instance().Frame(dt);
  }
  // The pointers lead into the renderer's last frame and are not copies. Take a new list after
  // every further Frames call instead of keeping an old one. Lines are skipped, so a count here
  // says nothing about them.
  std::vector<const DrawQuad*> Quads() const {
    std::vector<const DrawQuad*> out;
    for (const DrawItem& i : Renderer::Instance().lastFrame().items) {
      if (i.kind == DrawItem::Kind::Quad) out.push_back(&i.quad);
    }
    return out;
  }

  std::filesystem::path previousAssets_;
};

// World y points up and screen y down. World (2, 4) is 3 units above the view's centre, so it
// lands at 300 - 3 * 100 = 0, the top edge.
TEST_F(RenderWorld, CameraMapsWorldToScreenAndBack) {
  // 600 px high showing 6 units: 100 px a unit; the view is centred on (2, 1).
  Camera* cam = MakeCamera({2, 1}, 3);
  struct Case {
    Vec2 world, screen;
  };
  const std::vector<Case> cases = {
      {{2, 1}, {400, 300}}, {{3, 1}, {500, 300}}, {{2, 4}, {400, 0}}, {{-2, -2}, {0, 600}}, {{6, 4}, {800, 0}},
      {{2.5f, 0.5f}, {450, 350}},
  };
  for (const Case& c : cases) {
    Vec2 s = cam->WorldToScreenPoint(Vec3(c.world));
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
    // The z given here is a distance in front of the camera, not a world z: -10 + 10 gives the 0
    // expected below.
    Vec3 w = cam->ScreenToWorldPoint(Vec3(c.screen.x, c.screen.y, 10));
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4) << "10 in front of the camera at z = -10";
  }
  // 300 px for the same 6 units is 50 px a unit, so (3, 1) is 200 + 50 = 250 across and 150 down.
  // The camera must pick up the new size without being touched itself.
  Screen::SetSize(400, 300);  // half the pixels, same view
  Vec2 s = cam->WorldToScreenPoint({3, 1});
  EXPECT_NEAR(s.x, 250, 1e-3);
  EXPECT_NEAR(s.y, 150, 1e-3);
}

// Three conditions have to hold together: the tag, an enabled component and an active object. Each
// is broken alone here.
TEST_F(RenderWorld, MainCameraIsTheEnabledOneTaggedMainCamera) {
  GameObject* untagged = World::Instance().CreateGameObject("Other");
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* cam = MakeCamera({0, 0}, 5);
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again first, so that the last null can only come from the inactive object.
  cam->SetEnabled(true);
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderWorld, SpriteSizeComesFromPixelsPerUnitAndScale) {
  MakeCamera({0, 0}, 3);  // 100 px a unit
  SpriteRenderer* s = MakeSprite("Boat", {1, 1});
  // One unit scaled by 2 and 0.5 at 100 px a unit makes 200 x 50 px. The rectangle is expected
  // unrotated, with the angle carried separately in rotationDeg.
  s->transform().SetLocalScale({2, 0.5f, 1});
  s->transform().SetLocalEulerAngles({0, 0, 30});
  Frames(1);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  const DrawQuad& q = *quads[0];
  EXPECT_FLOAT_EQ(q.screenRect.width, 200);
  EXPECT_FLOAT_EQ(q.screenRect.height, 50);
  // The pivot (the middle) sits on the world position (1, 1) = screen (500, 200).
  EXPECT_FLOAT_EQ(q.screenRect.x + q.screenRect.width / 2, 500);
  EXPECT_FLOAT_EQ(q.screenRect.y + q.screenRect.height / 2, 200);
  EXPECT_FLOAT_EQ(q.rotationDeg, -30) << "world turns anticlockwise, the screen's angle clockwise";
  s->transform().SetLocalScale({-1, 1, 1});
  Frames(1);
  ASSERT_EQ(Quads().size(), 1u);
  EXPECT_TRUE(Quads()[0]->flipX) << "a negative scale mirrors";
}

// A and C tie at order 5, so creation order decides between them. Each sprite has its own x, which
// is how the quads are told apart: -1, 0 and 1 give centres 300, 400 and 500.
TEST_F(RenderWorld, OrderIsSortingOrderThenCreationAndHiddenOnesAreLeftOut) {
  MakeCamera({0, 0}, 3);
  SpriteRenderer* a = MakeSprite("A", {-1, 0}, 5);
  SpriteRenderer* b = MakeSprite("B", {0, 0}, -1);
  SpriteRenderer* c = MakeSprite("C", {1, 0}, 5);
  SpriteRenderer* hidden = MakeSprite("Hidden", {0, 1}, 0);
  hidden->SetEnabled(false);
  SpriteRenderer* inactive = MakeSprite("Inactive", {0, -1}, 0);
  inactive->gameObject().SetActive(false);
  Frames(1);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  auto centreX = [](const DrawQuad* q) { return q->screenRect.x + q->screenRect.width / 2; };
  EXPECT_FLOAT_EQ(centreX(quads[0]), 400);  // B, order -1
  EXPECT_FLOAT_EQ(centreX(quads[1]), 300);  // A, order 5, made first
  EXPECT_FLOAT_EQ(centreX(quads[2]), 500);  // C
  (void)a;
  (void)b;
  (void)c;
  World::Instance().Destroy(&a->gameObject());
  Frames(2);
  EXPECT_EQ(Quads().size(), 2u) << "a destroyed sprite is gone from the list";
}

// Checks the whole item list rather than Quads(), so a line or other item would fail it too.
TEST_F(RenderWorld, NoMainCameraDrawsNoWorld) {
  MakeSprite("Boat", {0, 0});
  Frames(1);
  EXPECT_TRUE(Renderer::Instance().lastFrame().items.empty());
}

// Stands in for a screen overlay. It adds one plain quad over the top half of the screen and sets
// no sprite, so a test can recognise it by colour and tell it from a world sprite.
struct FakeCanvas : DrawSource {
  int order;
  Color color;
  FakeCanvas(int o, Color c) : order(o), color(c) {}
  int drawOrder() const override { return order; }
  void AppendTo(DrawList& list, int w, int h) override {
    DrawQuad q;
    q.screenRect = {0, 0, static_cast<float>(w), static_cast<float>(h) / 2};
    q.color = color;
    list.Add(q);
  }
};

// The source with order -5 still comes after the sprite with order 0: source orders are compared
// among sources, not with sorting orders in the world.
TEST_F(RenderWorld, SourcesDrawAfterTheWorldByTheirOrder) {
  MakeCamera({0, 0}, 3);
  MakeSprite("Boat", {0, 0});
  FakeCanvas top(10, {0, 1, 0, 1}), under(-5, {0, 0, 1, 1});
  // Added in the opposite order to the one expected, so passing depends on the sort and not on the
  // order of these calls.
  Renderer::Instance().AddSource(&top);
  Renderer::Instance().AddSource(&under);
  Renderer::Instance().AddSource(&top);  // twice is once
  Frames(1);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_TRUE(quads[0]->sprite) << "the world comes first";
  EXPECT_EQ(quads[1]->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(quads[2]->color, (Color{0, 1, 0, 1}));
  // The renderer was handed the addresses of two local objects, so they have to be taken out
  // before this function returns.
  Renderer::Instance().RemoveSource(&top);
  Renderer::Instance().RemoveSource(&under);
  Frames(1);
  EXPECT_EQ(Quads().size(), 1u);
}

// 200 px for 10 units is 20 px a unit. The sprite at (2, 0) covers 20 px around (200, 100). The
// line at y = -3 is centred on row 100 + 60 = 160 and is 10 px thick, so the sampled pixels are
// well inside each shape.
TEST_F(RenderWorld, ScreenshotWritesAReadablePngOfTheScreenSize) {
  Screen::SetSize(320, 200);
  Camera* cam = MakeCamera({0, 0}, 5);  // 20 px a unit
  cam->backgroundColor = {0, 0, 1, 1};
  MakeSprite("Boat", {2, 0});
  GameObject* lineObject = World::Instance().CreateGameObject("Line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->SetPositions({{-8, -3}, {8, -3}});
  line->SetWidth(0.5f);
  line->startColor = line->endColor = {0, 1, 0, 1};
  Frames(1);
  std::filesystem::path file = DataDir() / "shots" / "frame.png";
  // Makes sure the picture read back was written by the call below. Removing a file that does not
  // exist is not an error.
  std::filesystem::remove(file);
  ASSERT_TRUE(Renderer::Instance().Screenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // PixelAt reads each pixel as 32 bits, and a loaded PNG may come in another layout, so it is
  // converted before any pixel is read.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(rgba->w, 320);
  EXPECT_EQ(rgba->h, 200);
  EXPECT_EQ(PixelAt(rgba, 200, 100), kRed) << "the sprite at world (2, 0)";
  EXPECT_EQ(PixelAt(rgba, 10, 10), kBlue) << "the camera's background";
  EXPECT_EQ(PixelAt(rgba, 160, 160), kGreen) << "the line at y = -3";
  SDL_FreeSurface(rgba);
}

// The band is 200 * 9 / 16 = 112.5, cut to 112 rows, and starts at (400 - 112) / 2 = 144. Screen
// sizes are those of the band, while the screenshot covers the whole window, so picture rows below
// include the 144 offset.
TEST_F(RenderWorld, HeldUprightALandscapeGameDrawsInABandAndTakesPointersThere) {
  Screen::KeepLandscape(true);
  Screen::SetSize(200, 400);  // a phone held upright: the game is a 16:9 band, 200 x 112 at y 144
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 112);
  EXPECT_EQ(Screen::areaY(), 144);
  float x = 100, y = 200;
  // Changes x and y in place: 200 - 144 = 56, half of the band's 112 rows.
  Screen::WindowToArea(x, y);
  EXPECT_FLOAT_EQ(y, 56) << "a finger on the window's middle is on the band's middle";
  Camera* cam = MakeCamera({0, 0}, 5);
  cam->backgroundColor = {0, 0, 1, 1};
  MakeSprite("Boat", {0, 0});
  Renderer::Instance().SetLetterboxNote("Turn your phone");
  Frames(1);
  std::filesystem::path file = DataDir() / "shots" / "upright.png";
  ASSERT_TRUE(Renderer::Instance().Screenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(rgba->w, 200);
  EXPECT_EQ(rgba->h, 400);
  EXPECT_EQ(PixelAt(rgba, 100, 200), kRed) << "the sprite at the band's middle";
  EXPECT_EQ(PixelAt(rgba, 10, 150), kBlue) << "the camera's background inside the band";
  // The bars' own colour is left open; only the camera's background must stay out of them. The
  // band ends at row 144 + 112 = 256, so row 390 is below it.
  EXPECT_NE(PixelAt(rgba, 10, 10), kBlue) << "a bar above the band";
  EXPECT_NE(PixelAt(rgba, 10, 390), kBlue) << "and below it";
  SDL_FreeSurface(rgba);
  // SetUp sets the size but not this flag, so it is switched off here or later tests in the same
  // process would get a band too.
  Screen::KeepLandscape(false);
  Screen::SetSize(800, 600);
  EXPECT_EQ(Screen::height(), 600);
}

// No Frames call comes first, so Screenshot cannot rely on a frame already drawn and still has to
// give a picture of the screen's size.
TEST_F(RenderWorld, ScreenshotBeforeAnyFrameDrawsTheCurrentState) {
  Screen::SetSize(64, 48);
  MakeCamera({0, 0}, 5);
  std::filesystem::path file = DataDir() / "shots" / "first.png";
  ASSERT_TRUE(Renderer::Instance().Screenshot(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 64);
  EXPECT_EQ(loaded->h, 48);
  SDL_FreeSurface(loaded);
}

TEST_F(RenderWorld, LinePointsInLocalSpaceFollowTheTransform) {
  MakeCamera({0, 0}, 3);
  GameObject* g = World::Instance().CreateGameObject("Rope");
  g->transform().SetPosition({1, 0});
  auto* line = g->AddComponent<LineRenderer>();
  // Point 0 is never set, so the test also relies on new points starting at the origin.
  line->SetPositionCount(2);
  line->SetPosition(1, {0, 1});
  line->useWorldSpace = false;
  line->startWidth = 0.1f;
  line->endWidth = 0.3f;
  LogCapture log;
  // With two points the valid indices are 0 and 1. The log capture has to exist before this call
  // to see the message.
  line->SetPosition(2, {5, 5});
  EXPECT_TRUE(log.Contains("outside")) << "an index past the end is reported, not written";
  EXPECT_EQ(line->positionCount(), 2);
  Frames(1);
  const auto& items = Renderer::Instance().lastFrame().items;
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].kind, DrawItem::Kind::Line);
  const DrawLine& l = items[0].line;
  ASSERT_EQ(l.points.size(), 2u);
  EXPECT_EQ(l.points[0], (Vec2{500, 300}));
  EXPECT_EQ(l.points[1], (Vec2{500, 200}));
  EXPECT_FLOAT_EQ(l.widths[0], 10);
  EXPECT_FLOAT_EQ(l.widths[1], 30);
}

// ---- Trails ----

TEST_F(RenderWorld, TrailDropsPointsOlderThanItsTimeOnScaledTime) {
  // The point count is a range because a point whose age is right at the limit may fall on either
  // side of it through float rounding.
  struct Case {
    float timeScale;
    int frames;
    int minPoints, maxPoints;
  };
  // One point a frame (the object moves 0.1 a frame); a point lives 1 scaled second.
  const std::vector<Case> cases = {
      {1, 30, 30, 30},     // half a second: nothing old yet
      {1, 180, 60, 61},    // one second's worth at 60 frames a second
      {0.5f, 180, 120, 121},  // half speed: a scaled second is 120 frames
      {0, 90, 90, 90},     // paused time: nothing ages
  };
  for (const Case& c : cases) {
    // Drops the hook and trail of the case before. No camera is made, since the trail's points are
    // checked directly and not what is drawn.
    World::Reset();
    Time::SetTimeScale(c.timeScale);
    GameObject* hook = World::Instance().CreateGameObject("Hook");
    auto* trail = hook->AddComponent<TrailRenderer>();
    trail->time = 1;
    // Less than the 0.1 moved each frame, so distance never holds a point back and the count
    // depends on age alone.
    trail->minVertexDistance = 0.05f;
    for (int i = 0; i < c.frames; ++i) {
      // Moved before the frame runs, so that frame records the new position and the newest point
      // matches the hook below.
      hook->transform().Translate({0.1f, 0});
      Frames(1);
    }
    EXPECT_GE(trail->positionCount(), c.minPoints) << "scale " << c.timeScale << ", " << c.frames << " frames";
    EXPECT_LE(trail->positionCount(), c.maxPoints) << "scale " << c.timeScale << ", " << c.frames << " frames";
    // The newest point is where the hook is now.
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, hook->transform().position().x, 1e-4);
  }
  // The time scale is shared, and the last case left it at 0, which would stop scaled time for
  // whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(RenderWorld, TrailStopsEmittingKeepsMinimumDistanceAndClears) {
  // Needed for the check that something is drawn; the point counts alone would not need a camera.
  MakeCamera({0, 0}, 5);
  GameObject* hook = World::Instance().CreateGameObject("Hook");
  auto* trail = hook->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.25f;
  for (int i = 0; i < 10; ++i) {
    hook->transform().Translate({0.1f, 0});
    Frames(1);
  }
  EXPECT_EQ(trail->positionCount(), 4) << "points at least 0.25 apart: 0.1, 0.4 (0.3 apart), 0.7, 1.0";
  EXPECT_FALSE(Renderer::Instance().lastFrame().items.empty());
  trail->emitting = false;
  // 40 frames are about 0.67 s, longer than the 0.5 s a point lives, so even the newest one has
  // expired.
  Frames(40);
  EXPECT_EQ(trail->positionCount(), 0) << "without emitting, the old points still age out";
  trail->emitting = true;
  // The hook stands still, so the first frame starts the empty trail with one point and the next
  // two are too close to it to add more.
  Frames(3);
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

// ---- Sprites and data ----

TEST_F(RenderWorld, MissingSpriteLogsOnceAndIsEmpty) {
  // The capture starts before the first load, because only that one logs; the second failed lookup
  // is silent but still gives an empty sprite.
  LogCapture log;
  EXPECT_FALSE(Sprites::Load("Sprites/Test/Nope"));
  EXPECT_FALSE(Sprites::Load("Sprites/Test/Nope"));
  EXPECT_EQ(log.Count("Sprites/Test/Nope"), 1);
  Sprite red = Sprites::Load("Sprites/Test/Red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red.picture->width(), 100);
  EXPECT_EQ(red.picture, Sprites::Load("Sprites/Test/Red").picture) << "cached by path";
}

// A picture under assets/ that claims more pixels than the game allows is refused from its header,
// before the decoder allocates them: 30000 x 30000 would take 3.6 GB.
TEST_F(RenderWorld, AnAssetPictureOverTheCapsIsRefusedBeforeDecoding) {
  const std::filesystem::path dir = DataDir() / "assets" / "sprites" / "Test";
  std::ifstream in(dir / "Red.png", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
  // 33 bytes are the 8-byte signature and the 25-byte header chunk, the part that is patched and
  // copied below.
  ASSERT_GT(png.size(), 33u);
  // Overwrites four bytes in place, highest byte first as PNG stores numbers: 30000 is 0x7530,
  // written as 00 00 75 30.
  auto be32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  be32(16, 30000);  // IHDR width and height, then its checksum so that the header reads as sound
  be32(20, 30000);
  // The CRC-32 that PNG uses, taken over bytes 12 to 28, which are the chunk's type and its 13
  // data bytes. It must run after both sizes are patched; the inverted result goes into bytes 29
  // to 32.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  be32(29, ~crc);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(dir / "Huge.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                          static_cast<std::streamsize>(png.size()));
  std::ofstream big(dir / "Heavy.png", std::ios::binary);
  big.write(reinterpret_cast<const char*>(png.data()), 33);  // a sound header, then 17 MiB
  big << std::string((17u << 20), '\0');
  // This stream is a named object that lives to the end of the test, so it is closed by hand;
  // otherwise its last bytes could still be in the buffer when the file is loaded.
  big.close();

  LogCapture log;
  EXPECT_FALSE(Sprites::Load("Sprites/Test/Huge"));
  EXPECT_TRUE(log.Contains("'Sprites/Test/Huge'"));
  EXPECT_TRUE(log.Contains("30000x30000 pixels, over 4096 on a side"));
  // Huge is a small file with a large claimed size. Heavy carries the same header, but the message
  // expected for it is about its bytes: 17 MiB against 16.
  EXPECT_FALSE(Sprites::Load("Sprites/Test/Heavy"));
  EXPECT_TRUE(log.Contains("over the 16 MiB allowed"));
}

TEST_F(RenderWorld, SpriteFromBytesDecodesPngAndRefusesGarbage) {
  std::ifstream in(DataDir() / "assets" / "sprites" / "Test" / "Quadrants.png", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Sprite s = Sprites::FromBytes(bytes.data(), bytes.size(), "host picture");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.rect.width, 4);
  EXPECT_EQ(s.picture->name(), "host picture");
  EXPECT_EQ(PixelAt(s.picture->surface(), 3, 3), kWhite);
  // 20 bytes end inside the header, after the width and before the height, so the signature is
  // right but the picture cannot be read.
  std::vector<std::uint8_t> garbage(bytes.begin(), bytes.begin() + 20);
  EXPECT_FALSE(Sprites::FromBytes(garbage.data(), garbage.size(), "cut"));
  EXPECT_FALSE(Sprites::FromBytes(nullptr, 0, "none"));
}

// `spriteJson` is pasted in as it stands, so it must be a complete JSON value; a plain path needs
// its own quotes. The file is closed when the statement ends, so it can be loaded as soon as this
// returns.
void WriteTemplate(const std::string& name, const std::string& spriteJson) {
  std::filesystem::path file = DataDir() / "assets" / "prefabs" / (name + ".json");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << R"({"name": "Thing", "components": [{"type": "SpriteRenderer", "sprite": )" << spriteJson
                      << R"(, "sortingOrder": 3}]})";
}

// A bad sprite setting must stop the load with a DataError that names the file, the setting and
// the problem. Any other exception type escapes the catch and fails the test.
TEST_F(RenderWorld, SpritesInDataAreCheckedWhenLoaded) {
  struct Case {
    std::string json;
    std::string error;  // empty: loads
  };
  // Borders are listed left, bottom, right, top. In the "larger than the picture" case each border
  // fits alone, but 60 + 60 = 120 exceeds the 100 px width.
  const std::vector<Case> cases = {
      {R"("Sprites/Test/Red")", ""},
      {R"({"path": "Sprites/Test/Red", "border": [10, 20, 30, 40], "pixelsPerUnit": 50, "pivot": [0, 1]})", ""},
      {R"("Sprites/Test/Missing")", "Sprites/Test/Missing"},
      {R"({"path": "Sprites/Test/Gone", "border": [1, 1, 1, 1]})", "Sprites/Test/Gone"},
      {R"({"path": "Sprites/Test/Red", "border": [60, 0, 60, 0]})", "larger than the picture"},
      {R"({"path": "Sprites/Test/Red", "border": [1, 2]})", "border"},
      {R"({"path": "Sprites/Test/Red", "pixelsPerUnit": 0})", "pixelsPerUnit"},
      {R"({"path": "Sprites/Test/Red", "slices": 3})", "unknown key 'slices'"},
      {R"(42)", "sprite resource path"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::string name = "SpriteCase" + std::to_string(i);
    WriteTemplate(name, c.json);
    // Nothing cached by an earlier case can then stand in for the template just written.
    Resources::ClearCache();
    if (c.error.empty()) {
      GameObject* g = Resources::Instantiate("Prefabs/" + name);
      ASSERT_NE(g, nullptr) << c.json;
      auto* r = g->GetComponent<SpriteRenderer>();
      ASSERT_NE(r, nullptr);
      EXPECT_TRUE(r->sprite) << c.json;
      EXPECT_EQ(r->sortingOrder, 3);
      continue;
    }
    try {
      Resources::Instantiate("Prefabs/" + name);
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
      EXPECT_NE(what.find(name), std::string::npos) << "names the file: " << what;
      EXPECT_NE(what.find("SpriteRenderer.sprite"), std::string::npos) << "names the setting: " << what;
    }
  }
  // The object form sets what it names.
  WriteTemplate("SpriteObject", R"({"path": "Sprites/Test/Red", "border": [10, 20, 30, 40], "pixelsPerUnit": 50, "pivot": [0, 1]})");
  auto* r = Resources::Instantiate<SpriteRenderer>("Prefabs/SpriteObject");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sprite.borderLeft, 10);
  EXPECT_EQ(r->sprite.borderBottom, 20);
  EXPECT_EQ(r->sprite.borderRight, 30);
  EXPECT_EQ(r->sprite.borderTop, 40);
  EXPECT_EQ(r->sprite.pixelsPerUnit, 50);
  EXPECT_EQ(r->sprite.pivot, (Vec2{0, 1}));
  // 100 px at 50 pixels per unit is 2 units each way, so the override has to reach the renderer's
  // size and not only the stored field.
  EXPECT_EQ(r->size(), (Vec2{2, 2}));
  // Written back (the runner's dump, saved data) it reads as the same sprite.
  Json written = SettingCodec<Sprite>::Write(r->sprite);
  LoadContext ctx("written", false);
  Sprite again;
  SettingCodec<Sprite>::Read(written, again, ctx);
  EXPECT_EQ(again.borderTop, 40);
  EXPECT_EQ(again.pixelsPerUnit, 50);
  EXPECT_EQ(again.pivot, (Vec2{0, 1}));
  // A sprite with no settings of its own is written in the short form, just its path, and not as
  // an object.
  EXPECT_EQ(SettingCodec<Sprite>::Write(Sprites::Load("Sprites/Test/Red")), Json("Sprites/Test/Red"));
}

// Data files refer to these types and settings by their text names, so renaming or dropping a
// registration has to fail here.
TEST_F(RenderWorld, RendererSettingsAreRegistered) {
  struct Case {
    std::string type;
    std::vector<std::string> settings;
  };
  const std::vector<Case> cases = {
      {"Camera", {"orthographicSize", "backgroundColor"}},
      {"SpriteRenderer", {"sprite", "color", "flipX", "flipY", "sortingOrder"}},
      {"LineRenderer", {"positions", "startWidth", "endWidth", "startColor", "endColor", "useWorldSpace", "sortingOrder"}},
      {"TrailRenderer", {"time", "startWidth", "endWidth", "startColor", "endColor", "minVertexDistance", "emitting"}},
  };
  for (const Case& c : cases) {
    const ComponentType* t = ComponentRegistry::Find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    for (const std::string& s : c.settings) EXPECT_NE(t->FindSetting(s), nullptr) << c.type << "." << s;
  }
}

}  // namespace

// The hand has order 1 and the body 0, so Quads()[0] is the body and Quads()[1] the hand
// throughout.
TEST_F(RenderWorld, AHalfTurnAboutYDrawsMirroredWithItsChildren) {
  MakeCamera({0, 0}, 3);  // 100 px a unit
  SpriteRenderer* body = MakeSprite("Body", {1, 0});
  SpriteRenderer* hand = MakeSprite("Hand", {0, 0}, 1);
  hand->transform().SetParent(&body->transform(), false);
  hand->transform().SetLocalPosition({0.5f, 0, 0});
  hand->transform().SetLocalEulerAngles({0, 0, 30});
  Frames(1);
  ASSERT_EQ(Quads().size(), 2u);
  EXPECT_FALSE(Quads()[1]->flipX);
  EXPECT_FLOAT_EQ(Quads()[1]->rotationDeg, -30);

  // The hand's offset of 0.5 now points left: its world x goes from 1.5 to 1 - 0.5 = 0.5, which is
  // screen x 450. Its drawn angle changes from -30 to 30 because the mirror reverses the sense of
  // turning.
  body->transform().SetLocalEulerAngles({0, 180, 0});
  Frames(1);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_TRUE(quads[0]->flipX) << "the turned object shows its mirror image";
  EXPECT_FALSE(quads[0]->flipY);
  EXPECT_TRUE(quads[1]->flipX) << "and so does its child";
  // The child sits on the other side of its parent and its angle turns the other way.
  EXPECT_NEAR(hand->transform().position().x, 0.5f, 1e-5);
  EXPECT_NEAR(quads[1]->screenRect.x + quads[1]->screenRect.width / 2, 450, 1e-3);
  EXPECT_FLOAT_EQ(quads[1]->rotationDeg, 30);
  EXPECT_FLOAT_EQ(hand->transform().rotationZ(), 30) << "bodies keep their angle";
  // Round trip through the mirrored parent.
  Vec3 local = body->transform().InverseTransformPoint({0.25f, 0.5f, 0});
  Vec3 back = body->transform().TransformPoint(local);
  EXPECT_NEAR(back.x, 0.25f, 1e-5);
  EXPECT_NEAR(back.y, 0.5f, 1e-5);

  // A second turn undoes the first; a negative scale on a turned object mirrors back.
  hand->transform().SetLocalEulerAngles({0, -180, 0});
  Frames(1);
  EXPECT_FALSE(Quads()[1]->flipX);
  body->transform().SetLocalScale({-1, 1, 1});
  Frames(1);
  EXPECT_FALSE(Quads()[0]->flipX);
}
