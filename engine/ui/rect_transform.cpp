/*
 * Computes where a UI rect lies from its anchors, pivot, sizeDelta and local position. LayoutOf
 * recurses up to the root canvas and comes back down, giving each level its rect (RectIn) and its
 * map to canvas space (ToParent); the rect, corner and screen queries build on that result and
 * nothing is cached. The second half reads and writes these values as data, where edges, size and
 * position overlap and so need the record in dataRead_.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The canvas at the top of t's hierarchy, if any.
Canvas* TopCanvas(const Transform& t) {
  Canvas* found = nullptr;
  for (const Transform* p = &t; p; p = p->parent()) {
    // Overwritten at each canvas met on the way up, so the outermost one remains.
    if (Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
  }
  return found;
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

// The anchored position is the local x and y, so z has to be carried over.
void RectTransform::SetAnchoredPosition(Vec2 position) {
  Vec3 p = transform().localPosition();
  transform().SetLocalPosition({position.x, position.y, p.z});
}

// The low corner measured from the anchor reference point. Size 100, pivot 0.5 and position 10 put
// the edges at -40 and 60.
Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the low edges and keeps the high ones. From edges -40 and 60 with pivot 0.5, setting -30
// changes the size from 100 to 90 and the position from 10 to 15, so the high edge is still 60.
void RectTransform::SetOffsetMin(Vec2 value) {
  Vec2 change = value - offsetMin();
  sizeDelta -= change;
  SetAnchoredPosition(anchoredPosition() + Vec2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 change = value - offsetMax();
  sizeDelta += change;
  // The shift is weighted by the pivot itself here, which holds the low edges in place.
  SetAnchoredPosition(anchoredPosition() + Vec2{change.x * pivot.x, change.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // What the anchors span is the current size less sizeDelta.
  Rect own = rect();
  // If the anchors span 200 and sizeDelta is 20, the width is 220; asking for 300 sets sizeDelta
  // to 300 - (220 - 20) = 100.
  if (axis == Axis::Horizontal) sizeDelta.x = size - (own.width - sizeDelta.x);
  else sizeDelta.y = size - (own.height - sizeDelta.y);
}

Rect RectTransform::RectIn(const Transform& t, const Rect& parentRect) {
  const RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
  // An object without a RectTransform has an empty rect, so anchors of its children span nothing.
  if (!rt) return {};
  Vec2 size{parentRect.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
            parentRect.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
  // The pivot is the origin of the local rect: a 100-wide rect with pivot 0.25 runs from -25 to
  // 75.
  return {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::ToParent(const Transform& t, const Rect& parentRect) {
  const RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
  Vec2 reference = parentRect.Center();
  if (rt) {
    // The pivot picks the point between the anchors that the local position is measured from.
    // Anchors 0 and 1 with pivot 0.5 give the middle of the parent. Without a RectTransform it is
    // the parent's centre.
    Vec2 at{Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x), Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y)};
    reference = {parentRect.x + parentRect.width * at.x, parentRect.y + parentRect.height * at.y};
  }
  Vec3 p = t.localPosition();
  Vec3 s = t.localScale();
  return Affine2::TRS(reference + p.xy(), t.localEulerAngles().z, {s.x, s.y});
}

RectTransform::Layout RectTransform::LayoutOf(const Transform& t) {
  Transform* parent = t.parent();
  // The root canvas fills the screen; its own placement is not the UI's to move.
  if (Canvas* c = t.gameObject().GetComponent<Canvas>(); c && (!parent || !TopCanvas(*parent))) {
    return {Affine2{}, c->rect()};
  }
  if (!parent) return {ToParent(t, Rect{}), RectIn(t, Rect{})};
  Layout up = LayoutOf(*parent);
  // The parent's layout must come first, since its rect is what the child's anchors divide. The
  // product applies the child's own map before the parent's.
  return {up.toCanvas * ToParent(t, up.rect), RectIn(t, up.rect)};
}

Rect RectTransform::rect() const { return LayoutOf(transform()).rect; }

Affine2 RectTransform::LocalToCanvas() const { return LayoutOf(transform()).toCanvas; }

Affine2 RectTransform::LocalToScreen() const {
  Canvas* c = rootCanvas();
  Affine2 canvasToScreen =
      c ? c->CanvasToScreenMap(Screen::width(), Screen::height())
        : Canvas::CanvasToScreenMap({-Screen::width() / 2.0f, -Screen::height() / 2.0f,
                                     static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                    1, Screen::height());
  return canvasToScreen * LocalToCanvas();
}

// Gives the corners in canvas space, starting at the low corner, then up the y axis and round, so
// a turned rect keeps its order.
void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
  Layout l = LayoutOf(transform());
  const Rect& r = l.rect;
  corners[0] = l.toCanvas.Apply({r.x, r.y});
  corners[1] = l.toCanvas.Apply({r.x, r.y + r.height});
  corners[2] = l.toCanvas.Apply({r.x + r.width, r.y + r.height});
  corners[3] = l.toCanvas.Apply({r.x + r.width, r.y});
}

Rect RectTransform::ScreenRect() const { return UiTree::ScreenBox(LocalToScreen(), rect()); }

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
  Affine2 inverse;
  // A scale of zero has no inverse; local is then left untouched.
  if (!LocalToScreen().Inverse(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

Canvas* RectTransform::rootCanvas() const { return TopCanvas(transform()); }

// Data readers. Edges given in a definition are kept whatever order its keys come in.
struct RectTransformData {
  // Separate bits, so the keys already read for one object can be gathered in a single mask.
  enum Key : unsigned { kPosition = 1, kOffsetMin = 2, kOffsetMax = 4, kSize = 8 };

  static RectTransform::DataRead& Track(RectTransform& rt, const LoadContext& ctx) {
    auto& d = rt.dataRead_;
    // A different load or object starts a new record, so keys from an earlier definition do not
    // clash with this one.
    if (d.ctx != &ctx || d.objectPath != ctx.objectPath) d = {&ctx, ctx.objectPath, 0, {}, {}};
    return d;
  }
  static void Note(RectTransform& rt, const LoadContext& ctx, Key key) {
    auto& d = Track(rt, ctx);
    // Added before the checks, so a clash is found whichever of the two keys comes second.
    d.keys |= key;
    bool edges = d.keys & (kOffsetMin | kOffsetMax);
    if (edges && (d.keys & kSize)) ctx.Fail("offsetMin/offsetMax and sizeDelta both set the size: give one");
    if (edges && (d.keys & kPosition)) ctx.Fail("offsetMin/offsetMax and anchoredPosition both place the rect: give one");
  }
  static void ApplyEdges(RectTransform& rt, const LoadContext& ctx) {
    auto& d = Track(rt, ctx);
    if (!(d.keys & (kOffsetMin | kOffsetMax))) return;
    // Both edges are applied each time, and one not read yet counts as zero. Low edge 10 alone
    // gives sizeDelta -10; when the high edge -10 follows, it becomes -20.
    rt.SetOffsetMin(d.offsetMin);
    rt.SetOffsetMax(d.offsetMax);
  }

  // Builds a setting from a reader and a getter instead of a field, for values that are computed
  // or have to be tracked while loading. The casts require the component to be a RectTransform.
  static SettingInfo Vector(const char* name, void (*read)(RectTransform&, Vec2, const LoadContext&),
                            Vec2 (*get)(const RectTransform&)) {
    SettingInfo s;
    s.name = name;
    s.kind = SettingCodec<Vec2>::Kind();
    s.read = [read](Component& c, const Json& j, LoadContext& ctx) {
      Vec2 v;
      SettingCodec<Vec2>::Read(j, v, ctx);
      read(static_cast<RectTransform&>(c), v, ctx);
    };
    s.write = [get](const Component& c) { return SettingCodec<Vec2>::Write(get(static_cast<const RectTransform&>(c))); };
    // A vector has no single number to offer.
    s.number = [](const Component&) -> std::optional<double> { return std::nullopt; };
    return s;
  }

  static std::vector<SettingInfo> Settings() {
    return {
        Setting("anchorMin", &RectTransform::anchorMin),
        Setting("anchorMax", &RectTransform::anchorMax),
        Vector(
            "pivot",
            [](RectTransform& rt, Vec2 v, const LoadContext& ctx) {
              rt.pivot = v;
              // Offsets depend on the pivot, so a pivot read after the edges would shift them;
              // applying them again puts them back.
              ApplyEdges(rt, ctx);
            },
            [](const RectTransform& rt) { return rt.pivot; }),
        Vector(
            "sizeDelta",
            [](RectTransform& rt, Vec2 v, const LoadContext& ctx) {
              // Noted before the value is stored, so a clash with the edges is reported first.
              Note(rt, ctx, kSize);
              rt.sizeDelta = v;
            },
            [](const RectTransform& rt) { return rt.sizeDelta; }),
        Vector(
            "anchoredPosition",
            [](RectTransform& rt, Vec2 v, const LoadContext& ctx) {
              Note(rt, ctx, kPosition);
              rt.SetAnchoredPosition(v);
            },
            [](const RectTransform& rt) { return rt.anchoredPosition(); }),
        Vector(
            "offsetMin",
            [](RectTransform& rt, Vec2 v, const LoadContext& ctx) {
              Note(rt, ctx, kOffsetMin);
              // Stored before ApplyEdges, which takes the edges from this record.
              Track(rt, ctx).offsetMin = v;
              ApplyEdges(rt, ctx);
            },
            [](const RectTransform& rt) { return rt.offsetMin(); }),
        Vector(
            "offsetMax",
            [](RectTransform& rt, Vec2 v, const LoadContext& ctx) {
              Note(rt, ctx, kOffsetMax);
              Track(rt, ctx).offsetMax = v;
              ApplyEdges(rt, ctx);
            },
            [](const RectTransform& rt) { return rt.offsetMax(); }),
    };
  }
};

// Registered directly because the setting list comes from a function, not from plain fields.
static ComponentRegistrar rectTransformRegistrar([] {
  return detail::MakeType<RectTransform, Component>("RectTransform", RectTransformData::Settings());
});

}  // namespace engine
