/*
 * Turns a draw list into SDL calls, walking the items in list order so that later ones cover
 * earlier ones. Quads and lines gather in shared vertex and index arrays until Flush draws them,
 * while texts draw at once. Render ends with Rest, which sweeps idle textures at intervals and
 * also runs alone on frames that are not presented.
 */
#include "engine/render/sdl_renderer_backend.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr double kSweepEverySeconds = 1.0;

double Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

// Clamping comes first because the narrow cast would wrap: 1.2 would give 306 and end up as 50
// instead of 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer) {
  // Geometry without a texture takes its blend mode from the renderer, so plain quads and lines
  // need this to be see-through.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRendererBackend> SdlRendererBackend::ForWindow(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  auto backend = std::make_unique<SdlRendererBackend>(r);
  backend->textures_.SetReleasePixels(true);  // the window keeps its textures for the game's life
  return backend;
}

std::unique_ptr<SdlRendererBackend> SdlRendererBackend::ForSurface(SDL_Surface* surface) {
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    Log::Error(std::string("no software renderer for the surface: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRendererBackend>(r);
}

void SdlRendererBackend::Present(const DrawList& list, int, int) {
  Render(list);
  SDL_RenderPresent(renderer_.get());
}

void SdlRendererBackend::Render(const DrawList& list) {
  const Color& c = list.clearColor;
  SDL_SetRenderDrawColor(renderer_.get(), Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  SDL_RenderClear(renderer_.get());
  text_.BeginFrame();
  textures_.BeginFrame(Now());
  if (textures_.leftScreenDue()) {
    // The new screen's first frame: the old screen's textures go before its pictures are decoded
    // and uploaded, so the two screens are never held at once.
    for (const DrawItem& item : list.items) {
      if (item.kind == DrawItem::Kind::Quad && item.quad.sprite) textures_.Keep(*item.quad.sprite.picture);
    }
    textures_.Sweep(Now());
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  geometryCalls_ = 0;
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawItem::Kind::Quad: AddQuad(item.quad); break;
      case DrawItem::Kind::Text:
        // The text draws immediately, so shapes listed before it must be drawn first or they would
        // cover it.
        Flush();
        text_.Draw(item.text);
        break;
      case DrawItem::Kind::Line: AddLine(item.line); break;
    }
  }
  Flush();
  // SDL queues its commands; without a present, this is what puts the pixels into a surface before
  // a screenshot saves it.
  SDL_RenderFlush(renderer_.get());
  Rest();
}

void SdlRendererBackend::Rest() {
  double now = Now();
  // After a sweep at 10.0 s, a call at 10.4 returns and one at 11.0 sweeps; a screen just left
  // does not wait.
  if (now - lastSweep_ < kSweepEverySeconds && !textures_.leftScreenDue()) return;
  lastSweep_ = now;
  textures_.Sweep(now);
}

void SdlRendererBackend::Batch(SDL_Texture* texture) {
  // Flush draws with batchTexture_, so it must run before the new texture is stored.
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
}

void SdlRendererBackend::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_.get(), batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++geometryCalls_;
  }
  // Both arrays empty together, because the indices count from the batch's first vertex.
  vertices_.clear();
  indices_.clear();
}

void SdlRendererBackend::AddQuad(const DrawQuad& q) {
  SDL_Texture* texture = nullptr;
  int tw = 0, th = 0;
  if (q.sprite) {
    texture = textures_.Get(q.sprite.picture);
    // Leaving before Batch means a quad without its texture does not break up the current batch.
    if (!texture) return;
    tw = q.sprite.picture->width();
    th = q.sprite.picture->height();
  }
  Batch(texture);
  quadMesher_.Build(q, tw, th, vertices_, indices_);
}

void SdlRendererBackend::AddLine(const DrawLine& line) {
  Batch(nullptr);
  lineMesher_.Build(line, vertices_, indices_);
}

}  // namespace engine
