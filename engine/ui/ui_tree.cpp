/*
 * Walks a canvas's object tree for drawing and hit testing, and condenses what such a walk reads
 * into a signature. Walk seeds a root node and Visit recurses: it resolves the object's own parts,
 * calls the visitor, then derives a node for each active child. Sign follows the same path through
 * SignObject without calling a visitor. The two must stay in step: a value newly read for drawing
 * in Visit also needs a Put in SignObject, or its change goes unnoticed.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_signature.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The UI parts an object may carry, told apart by their registered type and its bases.
// Layout and Scaler only matter to the signature: the walk reads them through RectTransform and
// the graphics.
enum class Part { None, Graphic, Group, Mask, Layout, Scaler };

struct PartTypes {
  const ComponentType* graphic = ComponentRegistry::FindByType(typeid(Graphic));
  const ComponentType* group = ComponentRegistry::FindByType(typeid(CanvasGroup));
  const ComponentType* mask = ComponentRegistry::FindByType(typeid(RectMask2D));
  const ComponentType* layout = ComponentRegistry::FindByType(typeid(RectTransform));
  const ComponentType* scaler = ComponentRegistry::FindByType(typeid(CanvasScaler));
};

// Climbs from the component's registered type through its bases until one matches, so a class
// derived from Graphic counts as a Graphic. The table is looked up once, at the first call, so the
// UI types must be registered by then.
Part PartOf(Component& c) {
  static const PartTypes types;
  const ComponentType* t = c.type();
  if (!t) {
    // A type the registry does not know (made in code only): asked the slow way.
    if (dynamic_cast<Graphic*>(&c)) return Part::Graphic;
    if (dynamic_cast<CanvasGroup*>(&c)) return Part::Group;
    if (dynamic_cast<RectMask2D*>(&c)) return Part::Mask;
    if (dynamic_cast<RectTransform*>(&c)) return Part::Layout;
    if (dynamic_cast<CanvasScaler*>(&c)) return Part::Scaler;
    return Part::None;
  }
  for (; t; t = t->base) {
    if (t == types.graphic) return Part::Graphic;
    if (t == types.group) return Part::Group;
    if (t == types.mask) return Part::Mask;
    if (t == types.layout) return Part::Layout;
    if (t == types.scaler) return Part::Scaler;
  }
  return Part::None;
}

// The node arrives with the parent's values. A parent alpha of 0.5 and a group alpha of 0.5 give
// 0.25; with ignoreParentGroups the result is 0.5 again, and the two flags also start afresh.
// Without it, a flag turned off above stays off here.
void ApplyGroup(const CanvasGroup& g, UiNode& node) {
  float a = Clamp01(g.alpha);
  if (g.ignoreParentGroups) {
    node.alpha = a;
    node.interactable = g.interactable;
    node.blocksRaycasts = g.blocksRaycasts;
  } else {
    node.alpha *= a;
    node.interactable = node.interactable && g.interactable;
    node.blocksRaycasts = node.blocksRaycasts && g.blocksRaycasts;
  }
}

// The graphics of the objects on the walk's path, a stack that keeps its capacity.
std::vector<Graphic*>& GraphicStack() {
  static std::vector<Graphic*> stack;
  return stack;
}

// Depth is shared by the whole recursion and taken before the children: a root gets 0, its first
// child 1, that child's own child 2 and the root's second child 3.
void Visit(GameObject& object, UiNode& node, const Affine2& canvasToScreen, int& depth, const UiTree::Visitor& visit) {
  node.object = &object;
  node.toScreen = canvasToScreen * node.toCanvas;
  node.depth = depth++;
  std::vector<Graphic*>& graphics = GraphicStack();
  const size_t base = graphics.size();
  RectMask2D* mask = nullptr;
  for (const auto& owned : object.components()) {
    Component& c = *owned;
    if (c.Alive().expired()) continue;  // destroyed this frame
    switch (PartOf(c)) {
      case Part::Graphic: graphics.push_back(static_cast<Graphic*>(&c)); break;
      case Part::Group:
        if (c.enabled()) ApplyGroup(static_cast<const CanvasGroup&>(c), node);
        // Changes the node before the visit, so a group also affects graphics on its own object,
        // wherever it stands among the components.
        break;
      case Part::Mask:
        if (!mask) mask = static_cast<RectMask2D*>(&c);
        // The first mask counts, even when it is disabled and a second one is not.
        break;
      case Part::Layout:
      case Part::Scaler:
      case Part::None: break;
    }
  }
  // Taken only after the loop, because push_back may move the stack's storage.
  node.graphics = graphics.data() + base;
  node.graphicCount = static_cast<int>(graphics.size() - base);
  visit(node);
  graphics.resize(base);
  node.graphics = nullptr;
  node.graphicCount = 0;

  // The mask's clip goes into this copy after the visit, so a mask cuts the objects below it but
  // not the graphics on its own object.
  UiNode inherited = node;
  if (mask && mask->enabled()) {
    Rect box = UiTree::ScreenBox(node.toScreen, node.rect);
    inherited.clip = node.clipped ? UiTree::Intersect(node.clip, box) : box;
    inherited.clipped = true;
  }
  const std::vector<Transform*>& children = object.transform().children();
  // The size is read again at each turn, since a visit may add children.
  for (size_t i = 0; i < children.size(); ++i) {
    Transform* child = children[i];
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.isDestroyed()) continue;
    UiNode next = inherited;
    // The rightmost map acts first: child units to parent units, then parent units to canvas
    // units.
    next.toCanvas = inherited.toCanvas * RectTransform::ToParent(*child, inherited.rect);
    next.rect = RectTransform::RectIn(*child, inherited.rect);
    Visit(go, next, canvasToScreen, depth, visit);
  }
}

void SignScaler(const CanvasScaler& c, CanvasSignature& s) {
  s.Put(c.enabled());
  s.Put(c.referencePixelsPerUnit);
}

// Everything Visit and the graphics read of an object and its subtree, in the order they read it.
void SignObject(GameObject& object, CanvasSignature& s) {
  const Transform& t = object.transform();
  const Vec3 p = t.localPosition(), scale = t.localScale();
  // For a rect this also covers the anchored position, which is the transform's localPosition, so
  // the Layout case below leaves it out.
  s.Put(Vec2{p.x, p.y});
  s.Put(t.localEulerAngles().z);
  s.Put(Vec2{scale.x, scale.y});
  bool laidOut = false;
  for (const auto& owned : object.components()) {
    Component& c = *owned;
    if (c.Alive().expired()) continue;
    const Part part = PartOf(c);
    if (part == Part::None) continue;
    // The part's number goes ahead of its values, so equal values from different kinds of part do
    // not read alike.
    s.Put(static_cast<int>(part));
    switch (part) {
      case Part::Graphic: static_cast<const Graphic&>(c).Sign(s); break;
      case Part::Group: {
        const auto& g = static_cast<const CanvasGroup&>(c);
        // The interactable and blocksRaycasts flags are not put in, so changing them alone does
        // not alter the signature.
        s.Put(g.enabled());
        s.Put(g.alpha);
        s.Put(g.ignoreParentGroups);
        break;
      }
      case Part::Mask: s.Put(c.enabled()); break;
      case Part::Layout:
        if (!laidOut) {
          laidOut = true;
          const auto& rt = static_cast<const RectTransform&>(c);
          s.Put(rt.anchorMin);
          s.Put(rt.anchorMax);
          s.Put(rt.pivot);
          s.Put(rt.sizeDelta);
        }
        break;
      case Part::Scaler: SignScaler(static_cast<const CanvasScaler&>(c), s); break;
      case Part::None: break;
    }
  }
  const std::vector<Transform*>& children = t.children();
  for (Transform* child : children) {
    GameObject& go = child->gameObject();
    // The same test as in Visit: a change inside an inactive subtree leaves the signature alone,
    // while switching the subtree on or off alters it.
    if (!go.activeSelf() || go.isDestroyed()) continue;
    s.Put(static_cast<std::uint32_t>(0xC4111D));  // a child begins
    SignObject(go, s);
  }
  // Without an end mark, a parent with children B and C would sign the same as a parent with child
  // B that itself holds C.
  s.Put(static_cast<std::uint32_t>(0xE2D));  // the children end
}

}  // namespace

bool UiTree::Sign(const Canvas& root, int screenWidth, int screenHeight, CanvasSignature& s) {
  s.Begin();
  GameObject& object = root.gameObject();
  // Put before the test, so hiding or showing the canvas counts as a change; a hidden one signs
  // nothing more.
  s.Put(object.activeInHierarchy());
  if (object.activeInHierarchy()) {
    s.Put(screenWidth);
    s.Put(screenHeight);
    s.Put(root.RectFor(screenWidth, screenHeight));
    const Affine2 m = root.CanvasToScreenMap(screenWidth, screenHeight);
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) s.Put(v);
    // Sliced images read the pixels per unit of the nearest scaler above them, which may sit
    // above the canvas.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
      if (const auto* scaler = t->gameObject().GetComponent<CanvasScaler>()) SignScaler(*scaler, s);
    }
    SignObject(object, s);
  }
  return s.End();
}

// The root's rect comes from the canvas and the screen size, not from RectIn, and its toCanvas
// keeps its default. An inactive root gets no visits at all.
void UiTree::Walk(const Canvas& root, int screenWidth, int screenHeight, Visitor visit) {
  GameObject& object = root.gameObject();
  if (!object.activeInHierarchy()) return;
  UiNode node;
  node.rect = root.RectFor(screenWidth, screenHeight);
  int depth = 0;
  Visit(object, node, root.CanvasToScreenMap(screenWidth, screenHeight), depth, visit);
}

// All four corners are mapped because a turn or flip can make any of them the extreme one. If
// screen y is 100 minus local y, a rect from y 0 to 10 maps to 100 and 90, giving a box at y 90 of
// height 10.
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

// Spans 0 to 100 and 50 to 150 give start 50 and length 50. Spans 0 to 10 and 20 to 30 give start
// 20 and end 10, held to length 0 instead of -10. An empty result stays empty when intersected
// again, so nested masks cannot reopen it.
Rect UiTree::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
