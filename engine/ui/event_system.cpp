/*
 * Turns each frame's touches, mouse position and wheel into hook calls on UI components. ReadInput
 * hands each pointer to Process, which casts a ray, stores the result in the pointer's record and
 * then calls UpdateHover, Press, Drag or Release. Those pick their targets with FindHandler,
 * walking up from the object hit, and deliver through Send. The records in pointers_ carry the
 * press, hover and drag state from one frame to the next, so a pointer that disappears has to be
 * released before its record is erased.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/error_boundary.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// An object that handles just one of the two still becomes the hover target, so its Enter or Exit
// is not lost to a parent.
constexpr unsigned kHover = static_cast<unsigned>(PointerEventKind::Enter) | static_cast<unsigned>(PointerEventKind::Exit);

// Tests the mask bit by bit, as HandlesPointer takes a single kind; one handled kind is enough.
// Inactive components and those that are not a UIBehaviour do not count.
bool Handles(const Component& c, unsigned mask) {
  if (!c.isActiveAndEnabled()) return false;
  auto* b = c.As<UIBehaviour>();
  if (!b) return false;
  for (unsigned bit = 1; bit <= mask; bit <<= 1) {
    if ((mask & bit) && b->HandlesPointer(static_cast<PointerEventKind>(bit))) return true;
  }
  return false;
}

// The nearest object wins: a press on a label inside a button finds the button if the label
// handles nothing itself. A null start gives null.
GameObject* FindHandlerMask(GameObject* start, unsigned mask) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (Handles(*c, mask)) return &t->gameObject();
    }
  }
  return nullptr;
}

const char* HookName(PointerEventKind kind) {
  switch (kind) {
    case PointerEventKind::Enter: return "OnPointerEnter";
    case PointerEventKind::Exit: return "OnPointerExit";
    case PointerEventKind::Down: return "OnPointerDown";
    case PointerEventKind::Up: return "OnPointerUp";
    case PointerEventKind::Click: return "OnPointerClick";
    case PointerEventKind::Drag: return "OnDrag";
    case PointerEventKind::Scroll: return "OnScroll";
  }
  // Reached for a value outside the enumeration, so that CallHook still gets a name.
  return "pointer event";
}

// A handler's fault (a button's click listener, say) ends that handler only.
void Call(Component& c, PointerEventKind kind, const PointerEventData& d) {
  CallHook(c, HookName(kind), [&] {
    switch (kind) {
      case PointerEventKind::Enter: c.OnPointerEnter(d); break;
      case PointerEventKind::Exit: c.OnPointerExit(d); break;
      case PointerEventKind::Down: c.OnPointerDown(d); break;
      case PointerEventKind::Up: c.OnPointerUp(d); break;
      case PointerEventKind::Click: c.OnPointerClick(d); break;
      case PointerEventKind::Drag: c.OnDrag(d); break;
      case PointerEventKind::Scroll: c.OnScroll(d); break;
    }
  });
}

}  // namespace

EventSystem& EventSystem::Instance() {
  static EventSystem system;
  return system;
}

void EventSystem::Install() {
  // Input goes in first, because ReadInput reads the touches and mouse that it supplies.
  InstallInput();
  World::Instance().AddSystem(&Instance());
  Instance().installed_ = true;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<RaycastResult> out;
  RaycastAll(screen, out);
  return out;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  int w = Screen::width(), h = Screen::height();
  // Scratch lists of the main thread, kept between calls.
  static std::vector<Canvas*> canvases;
  static std::vector<RaycastResult> hits;
  Canvas::ActiveCanvases(canvases);
  // Walked backwards, so hits on the canvases listed last come first in the result.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    hits.clear();
    UiTree::Walk(*canvas, w, h, [&](const UiNode& node) {
      if (!node.blocksRaycasts) return;
      if (node.clipped && !node.clip.Contains(screen)) return;
      Affine2 inverse;
      // A node without an inverse, such as one scaled to zero, has no area to hit.
      if (!node.toScreen.Inverse(inverse)) return;
      // Moving the point into the node's own units lets a turned or scaled rect be tested as an
      // upright one.
      Vec2 local = inverse.Apply(screen);
      for (int i = 0; i < node.graphicCount; ++i) {
        Graphic* g = node.graphics[i];
        if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->HitLocal(local, node.rect)) continue;
        RaycastResult r;
        r.gameObject = node.object;
        r.graphic = g;
        r.canvas = canvas;
        r.sortingOrder = canvas->sortingOrder;
        r.depth = node.depth;
        r.screenPosition = screen;
        hits.push_back(r);
        // One result per node is enough, since events go to objects and not to single graphics.
        break;
      }
    });
    // Last drawn first; a stable insertion sort, as std::stable_sort would take a buffer each time.
    for (size_t i = 1; i < hits.size(); ++i) {
      // The strict comparison leaves equal depths in walk order. Depths 1, 3, 2 become 3, 1, 2 and
      // then 3, 2, 1.
      for (size_t j = i; j > 0 && hits[j].depth > hits[j - 1].depth; --j) std::swap(hits[j], hits[j - 1]);
    }
    // Appended canvas by canvas, so depths from different canvases are not compared with each
    // other.
    out.insert(out.end(), hits.begin(), hits.end());
  }
}

GameObject* EventSystem::FindHandler(GameObject* start, PointerEventKind kind) {
  return FindHandlerMask(start, static_cast<unsigned>(kind));
}

bool EventSystem::Send(GameObject* target, PointerEventKind kind, const PointerEventData& data) {
  if (!target) return false;
  // Handlers may add or remove components (or destroy the object) as they run.
  std::vector<Handle<Component>> receivers;
  // The receivers are fixed before the first call, so a component added by a handler misses this
  // event.
  for (auto& c : target->components()) {
    if (Handles(*c, static_cast<unsigned>(kind))) receivers.emplace_back(c.get());
  }
  bool any = false;
  for (auto& h : receivers) {
    Component* c = h.Get();
    // Checked again because an earlier receiver may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    Call(*c, kind, data);
    any = true;
  }
  return any;
}

// Points into the map's own entry, so it holds until that pointer is erased or the world is reset.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = PointerData(pointerId);
  // IsValid looks through the handle, so the answer turns false once the object hit has been
  // destroyed.
  return d && d->pointerCurrentRaycast.IsValid();
}

// Touches come first, then the mouse, then the wheel, which needs the mouse's fresh ray cast, and
// last the pointers not seen this frame.
void EventSystem::ReadInput() {
  std::vector<int>& seen = seen_;
  seen.clear();
  auto saw = [&seen](int id) { return std::find(seen.begin(), seen.end(), id) != seen.end(); };
  // Copy: handlers run while we go and may feed input for the next frame.
  touches_.assign(Input::touches().begin(), Input::touches().end());
  for (const Touch& t : touches_) {
    if (!saw(t.fingerId)) seen.push_back(t.fingerId);
    Pointer& p = pointers_[t.fingerId];
    p.data.pointerId = t.fingerId;
    Process(p, t.position, t.deltaPosition, t.phase, false);
  }
  // Finger 0 and the mouse share record 0, so a touch with that id takes the mouse's turn and the
  // record is processed once a frame.
  if (!saw(0) && Input::hasMousePosition()) {
    seen.push_back(0);
    Pointer& mouse = pointers_[0];
    mouse.data.pointerId = 0;
    Vec2 at = Input::mousePosition();
    Vec2 delta = at - mouse.data.position;
    // A mouse position by itself just hovers; presses reach Process through the touches.
    Process(mouse, at, delta, delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved, true);
  }
  // The wheel goes to what the mouse is over.
  Vec2 wheel = Input::mouseScrollDelta();
  auto mouse = pointers_.find(0);
  // A record 0 not seen this frame holds an old ray cast and is about to be dropped, so it gets no
  // wheel event.
  if (wheel != Vec2{} && mouse != pointers_.end() && saw(0)) {
    PointerEventData& d = mouse->second.data;
    d.scrollDelta = wheel;
    if (GameObject* target = FindHandler(d.pointerCurrentRaycast.gameObject.Get(), PointerEventKind::Scroll)) {
      Send(target, PointerEventKind::Scroll, d);
    }
    // Cleared so that later events from this record do not repeat the wheel step.
    d.scrollDelta = {};
  }
  // Pointers that went away without a release (input reset) let go of what they held.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (saw(it->first)) {
      ++it;
      continue;
    }
    Pointer& p = it->second;
    // Passing false gives the pressed object its Up without a Click. The record is erased last, as
    // both calls still hand it to handlers.
    if (p.data.pressed) Release(p, nullptr, false);
    UpdateHover(p, nullptr);
    it = pointers_.erase(it);
  }
}

void EventSystem::Process(Pointer& p, Vec2 position, Vec2 delta, TouchPhase phase, bool hoverOnly) {
  PointerEventData& d = p.data;
  d.position = position;
  d.delta = delta;
  // The ray cast is stored before any event goes out, so handlers read what is under the pointer
  // now.
  RaycastAll(position, hits_);
  d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();

  if (hoverOnly) {
    UpdateHover(p, hit);
    return;
  }
  switch (phase) {
    case TouchPhase::Began:
      // Hover is settled before the press, so a touch landing on a button sends Enter and then
      // Down.
      UpdateHover(p, hit);
      Press(p, hit);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      UpdateHover(p, hit);
      if (!d.pressed) Press(p, hit);  // a touch already down when we started tracking it
      else Drag(p, phase == TouchPhase::Moved);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      UpdateHover(p, hit);
      // Canceled passes false: the press ends with an Up and no Click.
      Release(p, hit, phase == TouchPhase::Ended);
      // A finger that lifts is no longer anywhere; the mouse stays where it is.
      if (d.pointerId != 0) UpdateHover(p, nullptr);
      break;
  }
}

void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  // Compares handling objects, not the graphics hit, so moving between two children of one button
  // sends nothing.
  GameObject* target = FindHandlerMask(hit, kHover);
  GameObject* old = d.pointerEnter.Get();
  if (target == old) return;
  // Stored before the calls, so the handlers see the new target in the record.
  d.pointerEnter = target;
  if (old) Send(old, PointerEventKind::Exit, d);
  if (target) Send(target, PointerEventKind::Enter, d);
}

// Fills in the whole press record before sending Down, so the handler can read all of it. For a
// label inside a button, rawPointerPress is the label and pointerPress the button.
void EventSystem::Press(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  d.pressed = true;
  d.eligibleForClick = true;
  d.dragging = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.rawPointerPress = hit;
  GameObject* down = FindHandler(hit, PointerEventKind::Down);
  GameObject* click = FindHandler(hit, PointerEventKind::Click);
  // With no Down handler the click handler stands in, and so receives the Up on release.
  d.pointerPress = down ? down : click;
  d.pointerDrag = FindHandler(hit, PointerEventKind::Drag);
  p.clickTarget = click;
  if (down) Send(down, PointerEventKind::Down, d);
}

// Sends Up wherever the pointer is now, then Click if the press still qualifies. The press fields
// are cleared last, because both handlers may read them.
void EventSystem::Release(Pointer& p, GameObject* hit, bool completed) {
  PointerEventData& d = p.data;
  if (GameObject* press = d.pointerPress.Get()) Send(press, PointerEventKind::Up, d);
  if (completed && d.eligibleForClick) {
    GameObject* click = FindHandler(hit, PointerEventKind::Click);
    // Pressing one button and lifting over another finds two different click handlers, so neither
    // is clicked.
    if (click && click == p.clickTarget.Get()) Send(click, PointerEventKind::Click, d);
  }
  d.pressed = false;
  d.eligibleForClick = false;
  d.dragging = false;
  d.dragStarted = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerDrag.Reset();
  p.clickTarget.Reset();
}

void EventSystem::Drag(Pointer& p, bool moved) {
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag || !moved) return;
  d.dragStarted = !d.dragging;
  if (!d.dragging) {
    // Measures the straight distance from the press, not the path travelled. With a threshold of
    // 10, a move from (100, 100) to (106, 108) is exactly 10 and starts the drag. Once dragging is
    // set the distance no longer matters, even if the pointer comes back.
    if (Vec2::Distance(d.position, d.pressPosition) < dragThreshold) return;
    d.dragging = true;
    GameObject* press = d.pointerPress.Get();
    if (press && press != drag) {
      Send(press, PointerEventKind::Up, d);
      // Emptied so that Release does not send a second Up. When one object handles both press and
      // drag this block is skipped, and its click stays possible.
      d.pointerPress.Reset();
      d.eligibleForClick = false;
    }
  }
  Send(drag, PointerEventKind::Drag, d);
  d.dragStarted = false;
}

}  // namespace engine
