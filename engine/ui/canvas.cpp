#include "engine/ui/canvas.h"

#include "engine/render/renderer.h"

#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Holds nested canvases too; ActiveCanvases drops them when it is called, so reparenting needs no
// update here.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}

std::uint64_t nextStamp = 0;
bool warnedUninstalled = false;

void Unlist(Canvas* c) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

// Starts at the parent, so the canvas does not find itself. The enabled state of a canvas found
// above is not checked: a disabled one still makes this one nested.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

// A world canvas ignores any CanvasScaler, since the camera and the object's scale set its size on
// screen.
float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (isWorldSpace()) return 1.0f;
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenWidth, screenHeight) : 1.0f;
}

float Canvas::scaleFactor() const { return ScaleFactorFor(Screen::width(), Screen::height()); }

Rect Canvas::RectFor(int screenWidth, int screenHeight) const {
  if (isWorldSpace()) {
    const RectTransform* rt = GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : Vec2{};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  // A 1920 x 1080 screen at scale 2 with a centred pivot gives a 960 x 540 rect starting at (-480,
  // -270).
  float s = ScaleFactorFor(screenWidth, screenHeight);
  Vec2 size{static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
  const RectTransform* rt = GetComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Canvas::rect() const { return RectFor(Screen::width(), Screen::height()); }

// For that 1920 x 1080 example the translation is (960, 540), so canvas (0, 0) lands at the screen
// centre and the bottom edge, y = -270, at pixel 1080.
Affine2 Canvas::CanvasToScreenMap(const Rect& r, float s, int screenHeight) {
  // x grows right in both; y flips, and the canvas's bottom edge is the screen's last row.
  return {s, 0, 0, -s, -r.x * s, static_cast<float>(screenHeight) + r.y * s};
}

Affine2 Canvas::CanvasToScreenMap(int screenWidth, int screenHeight) const {
  if (isWorldSpace()) {
    // Canvas units to world units (the object's position and world scale), then through the
    // camera; with no camera everything collapses to a point, which draws and catches nothing.
    const Camera* camera = Camera::main();
    if (!camera) return {0, 0, 0, 0, 0, 0};
    float ppu = camera->PixelsPerUnit(screenHeight);
    Vec3 scale = transform().lossyScale();
    Vec2 origin = camera->WorldToScreen(transform().position().xy(), screenWidth, screenHeight);
    // The object's position maps to its pixel through the translation, and y is negated because
    // screen y runs down. The rect is already offset by the pivot, so no pivot term is needed.
    return {ppu * scale.x, 0, 0, -ppu * scale.y, origin.x, origin.y};
  }
  return CanvasToScreenMap(RectFor(screenWidth, screenHeight), ScaleFactorFor(screenWidth, screenHeight),
                           screenHeight);
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const { return CanvasToScreenMap(Screen::width(), Screen::height()).Apply(p); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  Affine2 inverse;
  CanvasToScreenMap(Screen::width(), Screen::height()).Inverse(inverse);  // never singular: s > 0
  return inverse.Apply(screen);
}

void Canvas::AppendTo(DrawList& list, int screenWidth, int screenHeight) {
  if (!isActiveAndEnabled() || !isRootCanvas()) return;
  if (isWorldSpace()) {
    // Placed by the camera and its object, a world canvas (a bar over a fish) moves with the
    // world most frames: its items would be made again anyway.
    if (Camera::main()) CollectInto(list, screenWidth, screenHeight);
    return;
  }
  if (!UiTree::Sign(*this, screenWidth, screenHeight, signature_)) {
    kept_.Clear();
    CollectInto(kept_, screenWidth, screenHeight);
    ++collections_;
  }
  list.Append(kept_);
}

void Canvas::CollectInto(DrawList& list, int screenWidth, int screenHeight) const {
  UiTree::Walk(*this, screenWidth, screenHeight, [&](const UiNode& node) {
    if (node.alpha <= 0) return;
    for (int i = 0; i < node.graphicCount; ++i) {
      if (node.graphics[i]->enabled()) node.graphics[i]->AppendDraw(list, node);
    }
  });
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  ActiveCanvases(out);
  return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Enabled()) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // World canvases sit below every screen canvas.
    if (a->drawOrder() != b->drawOrder()) return a->drawOrder() < b->drawOrder();
    // std::sort does not keep equal elements in order, so the stamp, different for each enabling,
    // settles ties with the latest last, on top.
    return a->enableStamp_ < b->enableStamp_;
  });
}

void Canvas::OnEnable() {
  enableStamp_ = ++nextStamp;
  // Removing first keeps the canvas listed once, and the push moves it to the end.
  Unlist(this);
  Enabled().push_back(this);
  // Equal orders draw in the order they were added: the canvas enabled last is on top.
  Renderer::Instance().AddSource(this);
  if (EventSystem::installed()) return;
  // The event system is installed only between frames. During one, a warning is logged instead,
  // once for the whole run however many canvases are enabled.
  if (!World::Instance().inFrame()) {
    EventSystem::Install();
  } else if (!warnedUninstalled) {
    warnedUninstalled = true;
    Log::Warning("UI input is off: call EventSystem::Install() at start-up");
  }
}

void Canvas::OnDisable() {
  // The kept items hold their pictures: a canvas put away lets them go.
  kept_.Clear();
  signature_.Forget();
  Unlist(this);
  Renderer::Instance().RemoveSource(this);
}

Canvas::~Canvas() {
  Unlist(this);
  Renderer::Instance().RemoveSource(this);
}

DECKHAND_REGISTER_COMPONENT(Canvas, Component, Setting("renderMode", &Canvas::renderMode),
                            Setting("sortingOrder", &Canvas::sortingOrder));

}  // namespace engine
