// The window's real frame loop under SDL's dummy video driver: on a still screen it presents the
// first frame and then rests between frames (simulated time still runs at the real rate, several
// idle frames' worth at a time), while a screen that moves is presented on every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "app/window_loop.h"
#include "engine/core/process_reset.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer_backend.h"
#include "engine/render/sprite_renderer.h"

namespace {

class WindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetForTests();
    loop = std::make_unique<deckhand::WindowLoop>(320, 240);
    engine::InstallRenderer(loop->window().CreateBackend());
    engine::World& world = engine::World::Instance();
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 3;
    auto* sprite = world.CreateGameObject("Square")->AddComponent<engine::SpriteRenderer>();
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    sprite->sprite.picture = std::make_shared<engine::Picture>(red, "red");
    sprite->sprite.rect = {0, 0, 8, 8};
    square = &sprite->transform();
  }
  void TearDown() override {
    engine::ResetForTests();
    loop.reset();
  }
  std::unique_ptr<deckhand::WindowLoop> loop;
  engine::Transform* square = nullptr;
};

TEST_F(WindowLoopTest, AStillScreenRestsAndAMovingOneIsPresentedEveryFrame) {
  std::uint64_t before = engine::Renderer::Instance().presentedFrames();
  double start = engine::Time::time();
  loop->Run(10);
  EXPECT_EQ(engine::Renderer::Instance().presentedFrames() - before, 1u) << "only the first frame";
  // At 60 Hz ten frames would be a sixth of a second; resting, each frame after the first brings
  // most of an idle step (waiting only ever takes longer on a busy machine).
  EXPECT_GE(engine::Time::time() - start, 9 * 0.07);

  before = engine::Renderer::Instance().presentedFrames();
  float x = 0;
  loop->Run(10, [&] { square->SetPosition({x += 0.05f, 0, 0}); });
  EXPECT_EQ(engine::Renderer::Instance().presentedFrames() - before, 10u);
}

}  // namespace
