#pragma once
// Draws a frame with an SDL_Renderer: the window's (accelerated, or software as a fallback) or a
// software renderer over a surface, which the headless screenshot uses. Quads and lines become
// SDL_RenderGeometry triangles; text goes through the text renderer.
#include <memory>
#include <vector>

#include <SDL_render.h>

#include "engine/render/line_mesher.h"
#include "engine/render/quad_mesher.h"
#include "engine/render/render_backend.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

class SdlRendererBackend : public RenderBackend {
 public:
  // Takes ownership of `renderer`.
  explicit SdlRendererBackend(SDL_Renderer* renderer);
  SdlRendererBackend(const SdlRendererBackend&) = delete;
  SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

  // Null (logged) when no renderer can be made for the window.
  static std::unique_ptr<SdlRendererBackend> ForWindow(SDL_Window* window, bool vsync);
  // Draws into `surface`, which the caller keeps and frees after this backend.
  static std::unique_ptr<SdlRendererBackend> ForSurface(SDL_Surface* surface);

  void Present(const DrawList& list, int width, int height) override;
  void Rest() override;
  void ScreenLeft() override { textures_.ScreenLeft(); }
  // Draws the list without presenting (the window is not flipped); Present calls it.
  void Render(const DrawList& list);

  SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
  const TextureCache& textures() const { return textures_; }
  TextureCache& textures() { return textures_; }

 private:
  // Quads and lines are meshed into one batch while they share a texture (lines and plain
  // quads have none); a change of texture, a text or the end of the list draws the batch in one
  // geometry call.
  void AddQuad(const DrawQuad& quad);
  void AddLine(const DrawLine& line);
  void Batch(SDL_Texture* texture);
  void Flush();

  struct DestroyRenderer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  // Declared first so that it goes last: the caches below hold the renderer's textures.
  std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
  TextureCache textures_;
  TextRenderer text_;
  QuadMesher quadMesher_;
  LineMesher lineMesher_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  double lastSweep_ = 0;
  int geometryCalls_ = 0;

 public:
  // Geometry calls of the last frame drawn (texts not counted).
  int geometryCalls() const { return geometryCalls_; }
};

}  // namespace engine
