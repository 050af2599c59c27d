// World-space canvases: placed by their object and the main camera, drawn between the world and
// the screen canvases, reached by the UI ray cast, and silent without a camera.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "tests/engine/ui_test_support.h"

namespace uitest {
namespace {

class WorldCanvasTest : public UiFixture {
 protected:
  // A camera at (cx, 0) seeing 10 units of height on the 1920x1080 screen: 108 pixels a unit.
  static Camera* MakeCamera(float cx = 0) {
    GameObject* g = World::Instance().CreateGameObject("Main Camera");
    g->tag = "MainCamera";
    g->transform().SetPosition({cx, 0, -10});
    auto* camera = g->AddComponent<Camera>();
    camera->orthographicSize = 5;
    return camera;
  }
  // A 100 x 20 canvas at `at`, 0.02 world units a canvas unit (2 x 0.4 units), with a full image.
  static Canvas* MakeWorldCanvas(Vec2 at) {
    GameObject* g = World::Instance().CreateGameObject("Bar");
    g->transform().SetPosition(at);
    g->transform().SetLocalScale({0.02f, 0.02f, 1});
    g->AddComponent<RectTransform>()->sizeDelta = {100, 20};
    auto* canvas = g->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform* fill = MakeRect(canvas, "Fill", {0, 0}, {1, 1}, {});
    fill->gameObject().AddComponent<Image>();
    return canvas;
  }
  static std::vector<DrawQuad> Quads(Canvas* canvas) {
    DrawList list;
    canvas->AppendTo(list, 1920, 1080);
    std::vector<DrawQuad> out;
    for (auto& item : list.items) {
      if (item.kind == DrawItem::Kind::Quad) out.push_back(item.quad);
    }
    return out;
  }
};

TEST_F(WorldCanvasTest, ItsRectIsPlacedByItsObjectAndTheMainCamera) {
  MakeCamera(1);
  Canvas* canvas = MakeWorldCanvas({2, 1});
  auto quads = Quads(canvas);
  ASSERT_EQ(quads.size(), 1u);
  // Centre (2, 1) is one unit right of and one above the camera: 108 pixels each way.
  const Rect& r = quads[0].screenRect;
  EXPECT_NEAR(r.x + r.width / 2, 960 + 108, 0.01f);
  EXPECT_NEAR(r.y + r.height / 2, 540 - 108, 0.01f);
  EXPECT_NEAR(r.width, 2 * 108, 0.01f);
  EXPECT_NEAR(r.height, 0.4f * 108, 0.01f);
  // It follows its object.
  canvas->transform().SetPosition({1, 0});
  quads = Quads(canvas);
  EXPECT_NEAR(quads[0].screenRect.x + quads[0].screenRect.width / 2, 960, 0.01f);
}

TEST_F(WorldCanvasTest, DrawsAfterTheWorldAndBelowEveryScreenCanvasAndRayCastsAgree) {
  MakeCamera();
  Canvas* world = MakeWorldCanvas({0, 0});
  world->sortingOrder = 5;
  Canvas* screen = MakeCanvas();
  screen->sortingOrder = -5;
  EXPECT_LT(world->drawOrder(), screen->drawOrder());
  EXPECT_GT(world->drawOrder(), INT_MIN);
  auto active = Canvas::ActiveCanvases();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active.front(), world);
  EXPECT_EQ(HitNames({960, 540}), std::vector<std::string>{"Fill"});
  EXPECT_TRUE(HitNames({960 + 120, 540}).empty()) << "outside its 2 units";
}

TEST_F(WorldCanvasTest, WithoutAMainCameraItDrawsAndCatchesNothing) {
  Canvas* canvas = MakeWorldCanvas({0, 0});
  EXPECT_TRUE(Quads(canvas).empty());
  EXPECT_TRUE(HitNames({960, 540}).empty());
}

}  // namespace
}  // namespace uitest
