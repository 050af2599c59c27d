#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/frame_likeness.h"
#include "engine/render/null_backend.h"
#include "engine/render/sdl_renderer_backend.h"

namespace engine {
namespace {
Renderer* instance = nullptr;
}  // namespace

Renderer& Renderer::Instance() {
  if (!instance) instance = new Renderer();
  return *instance;
}

void Renderer::Reset() {
  Renderer& r = Instance();
  World::Instance().RemoveSystem(&r);
  r.backend_ = std::make_unique<NullBackend>();
  r.sources_.clear();
  r.OnWorldReset();
  r.presented_ = 0;
}

Renderer::Renderer() : backend_(std::make_unique<NullBackend>()) {}
Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
  invalid_ = true;
}

void Renderer::AddSource(DrawSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Renderer::RemoveSource(DrawSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Renderer::Collect(DrawList& list, int width, int height) {
  list.Clear();
  list.clearColor = DrawList{}.clearColor;
  world_.AppendTo(list, width, height);
  ordered_.assign(sources_.begin(), sources_.end());
  // A stable insertion sort: a handful of sources, and unlike std::stable_sort no buffer a frame.
  for (size_t i = 1; i < ordered_.size(); ++i) {
    DrawSource* s = ordered_[i];
    size_t j = i;
    for (; j > 0 && s->drawOrder() < ordered_[j - 1]->drawOrder(); --j) ordered_[j] = ordered_[j - 1];
    ordered_[j] = s;
  }
  for (DrawSource* s : ordered_) s->AppendTo(list, width, height);
}

void Renderer::Draw() {
  int w = Screen::width(), h = Screen::height();
  if (std::uint64_t loads = SceneManager::LoadCount(); loads != sceneLoads_) {
    sceneLoads_ = loads;
    backend_->ScreenLeft();
  }
  Collect(last_, w, h);
  hasFrame_ = true;
  frameChanged_ = invalid_ || w != shownWidth_ || h != shownHeight_ || !LooksTheSame(shown_, last_, w, h);
  if (!frameChanged_) {
    latest_ = &last_;
    backend_->Rest();
    return;
  }
  // The shown list's buffers become next frame's to fill: no copy, nothing allocated.
  std::swap(last_, shown_);
  latest_ = &shown_;
  invalid_ = false;
  shownWidth_ = w;
  shownHeight_ = h;
  ++presented_;
  backend_->Present(shown_, w, h);
}

void Renderer::OnWorldReset() {
  last_ = DrawList{};
  shown_ = DrawList{};
  latest_ = &last_;
  hasFrame_ = false;
  frameChanged_ = false;
  invalid_ = true;
}

bool Renderer::Screenshot(const std::filesystem::path& file) {
  int w = Screen::width(), h = Screen::height();
  if (!hasFrame_) {
    Collect(last_, w, h);
    latest_ = &last_;
    hasFrame_ = true;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("screenshot " + file.string() + ": no surface of " + std::to_string(w) + "x" + std::to_string(h) +
               ": " + SDL_GetError());
    return false;
  }
  bool ok = false;
  {
    auto backend = SdlRendererBackend::ForSurface(surface);
    if (backend) {
      backend->Render(*latest_);
      ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
      if (!ok) Log::Error("screenshot " + file.string() + " could not be written: " + IMG_GetError());
    }
  }
  SDL_FreeSurface(surface);
  if (ok) Log::Info("screenshot written: " + file.string());
  return ok;
}

void InstallRenderer(std::unique_ptr<RenderBackend> backend) {
  Renderer& r = Renderer::Instance();
  r.SetBackend(std::move(backend));
  World::Instance().AddSystem(&r);
}

}  // namespace engine
