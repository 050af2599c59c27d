// The screen adaptation: the canvas scalers' match value and the camera size for screens wider
// and narrower than the design, on the host's request and after each scene load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "host_fixture.h"
#include "temp_assets.h"

using namespace deckhand;
using deckhand::testing::HostFixture;
using deckhand::testing::TempAssets;

namespace {

// Sends size requests or loads scenes, then reads back the scalers' match value and the camera
// size. A screen at least as wide in shape as 1920x1080 gets match 1 and the base camera size; a
// narrower one gets match 0 and the base times the design's aspect over the screen's. The base is
// kept in the static ClientIdeMessage::OldorthographicSize, which a test sets itself or leaves to
// the first request or a scene load to capture. Sizes are always worked out from that base, so
// repeated adaptation does not add up.
class ScreenAdaptationTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    receiver->width = 1920;
    receiver->height = 1080;
    engine::Screen::SetSize(1920, 1080);
  }
  // The screen size is shared by the whole process, so a test that narrowed it puts the design
  // size back for the next one.
  void TearDown() override {
    engine::Screen::SetSize(1920, 1080);
    HostFixture::TearDown();
  }
  // With keep set, the camera outlives scene loads.
  static engine::Camera* MakeCamera(float size, bool keep = false) {
    engine::GameObject* g = engine::World::Instance().CreateGameObject("Main Camera");
    g->tag = "MainCamera";
    if (keep) engine::World::Instance().DontDestroyOnLoad(g);
    auto* c = g->AddComponent<engine::Camera>();
    c->orthographicSize = size;
    return c;
  }
  // Tests pass a starting match that differs from the expected one, such as 0.5 where 0 or 1
  // should follow, so an untouched scaler is noticed.
  static engine::CanvasScaler* MakeCanvas(const std::string& name, float match) {
    engine::GameObject* g = engine::World::Instance().CreateGameObject(name);
    g->AddComponent<engine::Canvas>();
    auto* s = g->AddComponent<engine::CanvasScaler>();
    s->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {1920, 1080};
    s->matchWidthOrHeight = match;
    return s;
  }
};

// The request text is width_height in pixels; cameraSize is what a base of 5 should become.
struct ScreenCase {
  std::string info;
  float match;
  float cameraSize;
};

TEST_F(ScreenAdaptationTest, WiderScreensMatchHeightNarrowerOnesWidenTheView) {
  const ScreenCase cases[] = {
      {"2400_1080", 1, 5},            // wider: the base size stays
      {"1920_1080", 1, 5},            // the design itself
      {"1440_1080", 0, 5 * 4.0f / 3}, // narrower: 4/3 of the base
      {"1080_1920", 0, 5 * (16.0f / 9) / (9.0f / 16)},
  };
  engine::Camera* camera = MakeCamera(5);
  engine::CanvasScaler* a = MakeCanvas("A", 0.5f);
  engine::CanvasScaler* b = MakeCanvas("B", 0.5f);
  // The cases share one camera, so each must start from this base. The third leaves the camera at
  // 6.67; the fourth expects 5 * 3.16 = 15.8, where scaling the current size would give 21.07.
  ClientIdeMessage::OldorthographicSize = 5;
  for (const ScreenCase& c : cases) {
    log.Clear();
    Deliver("AdjustCanvasScalers", c.info);
    EXPECT_EQ(a->matchWidthOrHeight, c.match) << c.info;
    EXPECT_EQ(b->matchWidthOrHeight, c.match) << c.info;
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.cameraSize) << c.info;
    // One line for each of the two canvases; the log is cleared per case to keep the count exact.
    EXPECT_EQ(log.Count("Canvas ReferenceResolution: (1920.0, 1080.0)"), 2) << c.info;
  }
}

TEST_F(ScreenAdaptationTest, AnEmptyRequestUsesTheScreenSize) {
  engine::Camera* camera = MakeCamera(6);
  engine::CanvasScaler* s = MakeCanvas("A", 1);
  ClientIdeMessage::OldorthographicSize = 6;
  // Only the screen narrows, the receiver keeps 1920x1080: 16/9 over 4/3 is 4/3, and 6 * 4/3 = 8.
  engine::Screen::SetSize(1440, 1080);
  Deliver("AdjustCanvasScalers", "");
  EXPECT_EQ(s->matchWidthOrHeight, 0);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
}

TEST_F(ScreenAdaptationTest, MalformedSizesAreRefusedAndChangeNothing) {
  engine::Camera* camera = MakeCamera(5);
  engine::CanvasScaler* s = MakeCanvas("A", 0.5f);
  ClientIdeMessage::OldorthographicSize = 5;
  // Missing parts, zeros, a negative, words, a third part and an exponent: each is refused whole,
  // with one log line, before scaler or camera is touched.
  for (const char* info : {"1440", "1440_", "_1080", "0_1080", "1440_0", "-5_3", "wide_tall", "1440_1080_9", "1e3_5"}) {
    log.Clear();
    Deliver("AdjustCanvasScalers", info);
    EXPECT_EQ(log.Count("refused"), 1) << info;
    EXPECT_EQ(s->matchWidthOrHeight, 0.5f) << info;
    EXPECT_EQ(camera->orthographicSize, 5) << info;
  }
}

TEST_F(ScreenAdaptationTest, BeforeAnyBaseSizeTheCameraKeepsItsOwn) {
  engine::Camera* camera = MakeCamera(5);
  // The test means nothing unless no base has been captured yet.
  ASSERT_EQ(ClientIdeMessage::OldorthographicSize, 0);
  Deliver("AdjustCanvasScalers", "1440_1080");
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5 * 4.0f / 3) << "a zero base would collapse the view";
  // The camera's own size is captured before it is widened, so the base is 5 and not 6.67.
  EXPECT_EQ(ClientIdeMessage::OldorthographicSize, 5);
}

TEST_F(ScreenAdaptationTest, WithoutACameraOnlyTheScalersChange) {
  engine::CanvasScaler* s = MakeCanvas("A", 0.5f);
  Deliver("AdjustCanvasScalers", "2400_1080");
  EXPECT_EQ(s->matchWidthOrHeight, 1);
}

TEST_F(ScreenAdaptationTest, EverySceneLoadCapturesTheNewBaseAndAdapts) {
  TempAssets assets;
  assets.Write("scenes/build.json", R"(["Narrow"])");
  assets.Write("scenes/Narrow.json", R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera","orthographicSize":3}]},
      {"name":"Canvas","components":[{"type":"Canvas"},{"type":"CanvasScaler","matchWidthOrHeight":1}]}]})");
  // Set before the load, since adapting to the new scene uses the screen size of that moment: 3 *
  // 4/3 = 4.
  engine::Screen::SetSize(1440, 1080);
  engine::SceneManager::LoadScene("Narrow");
  Frame();
  EXPECT_EQ(ClientIdeMessage::OldorthographicSize, 3);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_EQ(engine::World::Instance().FindObjectOfType<engine::CanvasScaler>()->matchWidthOrHeight, 0);

  // Loading again starts from the scene's own size, not from the adapted one.
  engine::SceneManager::LoadScene("Narrow");
  Frame();
  // The camera is looked up again because the load replaced the first one. A base taken from the
  // adapted 4 would give 5.33 here.
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 4);
}

TEST_F(ScreenAdaptationTest, ACameraKeptAcrossLoadsDoesNotWidenOnEveryLoad) {
  TempAssets assets;
  assets.Write("scenes/build.json", R"(["Empty"])");
  assets.Write("scenes/Empty.json", R"({"objects":[]})");
  // The loaded scene has no objects, so this kept camera is the one being adapted each time.
  engine::Camera* camera = MakeCamera(3, /*keep=*/true);
  engine::Screen::SetSize(1440, 1080);
  // From the second load on, the camera already stands at 4. Capturing that as a new base would
  // widen it to 5.33 and then 7.11, so both the size and the base are checked after every load.
  for (int i = 0; i < 3; ++i) {
    engine::SceneManager::LoadScene("Empty");
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4) << "load " << i;
    EXPECT_EQ(ClientIdeMessage::OldorthographicSize, 3) << "load " << i;
  }
}

}  // namespace
