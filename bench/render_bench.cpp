// The cost of drawing a busy frame (300 quads, 30 texts) with the software renderer, and of
// collecting the world's sprites into a draw list.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer_backend.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

Sprite Checker() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y) {
    // The pitch counts bytes and may include padding, so the row offset is added to a byte pointer
    // before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Squares are 8 pixels wide: (8, 0) sums to 1 and is white, (8, 8) sums to 2 and takes the
    // other colour.
    for (int x = 0; x < 64; ++x) row[x] = ((x / 8 + y / 8) % 2) ? 0xFFFFFFFFu : 0xFF3366CCu;
  }
  Sprite sprite;
  sprite.picture = std::make_shared<Picture>(s, "checker");
  sprite.rect = {0, 0, 64, 64};
  sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 16;
  return sprite;
}

DrawList BusyFrame(int frame, bool changingText) {
  // Built on the first call only, so the quads of every frame share one picture.
  static Sprite sprite = Checker();
  DrawList list;
  for (int i = 0; i < 300; ++i) {
    DrawQuad q;
    // Left edges stay below 1200 and tops below 660, so an unrotated 60 x 40 quad ends inside the
    // 1280 x 720 surface.
    q.screenRect = {static_cast<float>((i * 37) % 1200), static_cast<float>((i * 53) % 660), 60, 40};
    // Every third quad has no sprite, and those same quads get the rounded corners below; i = 15
    // is also marked sliced without having a sprite.
    if (i % 3 != 0) q.sprite = sprite;
    q.sliced = i % 5 == 0;
    q.rotationDeg = i % 7 == 0 ? 15.0f : 0.0f;
    q.cornerRadius = i % 3 == 0 ? 8.0f : 0.0f;
    q.color = {1, 1, 1, 0.9f};
    list.Add(q);
  }
  for (int i = 0; i < 30; ++i) {
    DrawText t;
    t.screenRect = {static_cast<float>((i % 6) * 200), static_cast<float>((i / 6) * 140), 190, 60};
    // Changing numbers don't repeat between frames: frame 0 ends at 29, frame 1 starts at 30. The
    // other labels depend on i alone, so each frame repeats the same 30 strings.
    t.text = changingText ? "金币 " + std::to_string(frame * 30 + i) : "Label " + std::to_string(i) + " 标签";
    t.fontSize = 22;
    list.Add(t);
  }
  return list;
}

void BM_SoftwareFrame(benchmark::State& state) {
  bool changingText = state.range(0) != 0;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  auto backend = SdlRendererBackend::ForSurface(surface);
  int frame = 0;
  for (auto _ : state) {
    // Building the list is kept off the clock, leaving Render alone to be measured.
    state.PauseTiming();
    DrawList list = BusyFrame(frame++, changingText);
    state.ResumeTiming();
    backend->Render(list);
  }
  // The backend was made for this surface, so it goes before the surface is freed.
  backend.reset();
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->ArgNames({"changingText"})->Unit(benchmark::kMillisecond);

void BM_CollectWorld(benchmark::State& state) {
  World::Reset();
  Screen::SetSize(1280, 720);
  GameObject* cam = World::Instance().CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  Sprite sprite = Checker();
  for (int i = 0; i < 300; ++i) {
    GameObject* g = World::Instance().CreateGameObject("S" + std::to_string(i));
    // A grid of 20 columns by 15 rows, from (-10, -7) to (9, 7) for i = 299.
    g->transform().SetPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = i % 4;
  }
  DrawList list;
  for (auto _ : state) {
    Renderer::Instance().Collect(list, 1280, 720);
    benchmark::DoNotOptimize(list.items.data());
  }
  World::Reset();
}
BENCHMARK(BM_CollectWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
