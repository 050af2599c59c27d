#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void ApplyGroups(const GameObject& object, UiNode& node) {
  for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    float a = Clamp01(g->alpha);
    if (g->ignoreParentGroups) {
      node.alpha = a;
      node.interactable = g->interactable;
      node.blocksRaycasts = g->blocksRaycasts;
    } else {
      node.alpha *= a;
      node.interactable = node.interactable && g->interactable;
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
  }
}

void Visit(GameObject& object, UiNode& node, const Affine2& canvasToScreen, int& depth,
           const UiTree::Visitor& visit) {
  node.object = &object;
  node.toScreen = canvasToScreen * node.toCanvas;
  node.depth = depth++;
  ApplyGroups(object, node);
  visit(node);

  UiNode inherited = node;
  RectMask2D* mask = object.GetComponent<RectMask2D>();
  if (mask && mask->enabled()) {
    Rect box = UiTree::ScreenBox(node.toScreen, node.rect);
    inherited.clip = node.clipped ? UiTree::Intersect(node.clip, box) : box;
    inherited.clipped = true;
  }
  // Copy: a visitor must not reorder children under the walk, but be safe if one does.
  auto children = object.transform().children();
  for (Transform* child : children) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.isDestroyed()) continue;
    UiNode next = inherited;
    next.toCanvas = inherited.toCanvas * RectTransform::ToParent(*child, inherited.rect);
    next.rect = RectTransform::RectIn(*child, inherited.rect);
    Visit(go, next, canvasToScreen, depth, visit);
  }
}

}  // namespace

void UiTree::Walk(const Canvas& root, int screenWidth, int screenHeight, const Visitor& visit) {
  GameObject& object = root.gameObject();
  if (!object.activeInHierarchy()) return;
  UiNode node;
  node.rect = root.RectFor(screenWidth, screenHeight);
  int depth = 0;
  Visit(object, node, root.CanvasToScreenMap(screenWidth, screenHeight), depth, visit);
}

Rect UiTree::ScreenBox(const Affine2& m, const Rect& r) {
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
               m.Apply({r.x + r.width, r.y})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect UiTree::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
