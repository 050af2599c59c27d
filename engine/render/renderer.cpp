/*
 * Builds each frame's draw list, moves it into the letterbox band and presents it only when
 * needed. Draw runs Collect, Letterbox and the comparison in that order, then either rests the
 * backend or swaps the two kept lists and presents. The pointer latest_ follows the newest list,
 * and Screenshot draws from it, filling one itself when no frame exists yet. A NullBackend stands
 * in for an empty one, so the backend is called without a null check.
 */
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
  // A new backend has shown nothing yet, so the next Draw must present even an unchanged list.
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
  // Sorting a copy leaves sources_ in the order of adding, which settles ties.
  ordered_.assign(sources_.begin(), sources_.end());
  // A stable insertion sort: a handful of sources, and unlike std::stable_sort no buffer a frame.
  for (size_t i = 1; i < ordered_.size(); ++i) {
    DrawSource* s = ordered_[i];
    size_t j = i;
    // The strict comparison stops at an equal order, so ties keep their places: orders 5, 0, 5, 0
    // become 0, 0, 5, 5 with neither pair swapped.
    for (; j > 0 && s->drawOrder() < ordered_[j - 1]->drawOrder(); --j) ordered_[j] = ordered_[j - 1];
    ordered_[j] = s;
  }
  for (DrawSource* s : ordered_) s->AppendTo(list, width, height);
}

void Renderer::Draw() {
  const int w = Screen::width(), h = Screen::height();
  // The backend hears of a new scene before Present or Rest; several loads between two draws count
  // as one change.
  if (std::uint64_t loads = SceneManager::LoadCount(); loads != sceneLoads_) {
    sceneLoads_ = loads;
    backend_->ScreenLeft();
  }
  Collect(last_, w, h);
  Letterbox(last_);
  hasFrame_ = true;
  // Compared and presented in the window's space: the band and its bars are part of the frame.
  const int ww = Screen::windowWidth(), wh = Screen::windowHeight();
  frameChanged_ = invalid_ || ww != shownWidth_ || wh != shownHeight_ || !LooksTheSame(shown_, last_, ww, wh);
  if (!frameChanged_) {
    latest_ = &last_;
    backend_->Rest();
    return;
  }
  // The shown list's buffers become next frame's to fill: no copy, nothing allocated.
  std::swap(last_, shown_);
  latest_ = &shown_;
  invalid_ = false;
  shownWidth_ = ww;
  shownHeight_ = wh;
  ++presented_;
  backend_->Present(shown_, ww, wh);
}

void Renderer::Letterbox(DrawList& list) const {
  if (!Screen::letterboxed()) return;
  const float dx = static_cast<float>(Screen::areaX()), dy = static_cast<float>(Screen::areaY());
  for (DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawItem::Kind::Quad:
        item.quad.screenRect.x += dx;
        item.quad.screenRect.y += dy;
        break;
      case DrawItem::Kind::Text:
        item.text.screenRect.x += dx;
        item.text.screenRect.y += dy;
        // The clip shifts with the text's rectangle, or the mask would cut the wrong part of it.
        item.text.clip.x += dx;
        item.text.clip.y += dy;
        break;
      case DrawItem::Kind::Line:
        for (Vec2& p : item.line.points) p = {p.x + dx, p.y + dy};
        break;
    }
  }
  // The bars come last, so nothing of the game shows past its band.
  const float w = static_cast<float>(Screen::windowWidth()), h = static_cast<float>(Screen::windowHeight());
  // In a window 1000 high, with the area starting at 300 and a game height of 400, the band ends
  // at 700 and the bottom bar is 300 high.
  const float bandEnd = dy + static_cast<float>(Screen::height());
  const Color bar{0.03f, 0.07f, 0.12f, 1};
  DrawQuad top;
  top.screenRect = {0, 0, w, dy};
  top.color = bar;
  list.Add(top);
  DrawQuad bottom;
  bottom.screenRect = {0, bandEnd, w, h - bandEnd};
  bottom.color = bar;
  list.Add(bottom);
  if (letterboxNote_.empty()) return;
  DrawText& note = list.AddText();
  // Centred on the middle of the top bar: for w 500 and dy 400 the top is 200 - 60 = 140 and the
  // height 120, so the middle falls at 200.
  note.screenRect = {w * 0.06f, dy * 0.5f - w * 0.12f, w * 0.88f, w * 0.24f};
  note.text.assign(letterboxNote_);
  note.fontSize = w * 0.05f;
  note.color = {0.95f, 0.91f, 0.78f, 1};
  note.alignment = TextAnchor::MiddleCenter;
  note.wrap = true;
  note.bold = true;
  note.outline = Color::Clear();
  note.clipped = false;
}

void Renderer::OnWorldReset() {
  last_ = DrawList{};
  shown_ = DrawList{};
  latest_ = &last_;
  // Makes a Screenshot taken before the next Draw collect afresh instead of drawing the emptied
  // list.
  hasFrame_ = false;
  frameChanged_ = false;
  invalid_ = true;
}

bool Renderer::Screenshot(const std::filesystem::path& file) {
  int w = Screen::windowWidth(), h = Screen::windowHeight();
  if (!hasFrame_) {
    Collect(last_, Screen::width(), Screen::height());
    Letterbox(last_);
    latest_ = &last_;
    hasFrame_ = true;
  }
  // With an error code the call does not throw; a folder that could not be made shows up below as
  // a failed save.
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
    // The inner block destroys the backend before the surface is freed, since its renderer draws
    // into that surface.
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
