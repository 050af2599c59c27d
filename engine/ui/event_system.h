#pragma once
// EventSystem: turns this frame's touches and mouse into pointer events on UI objects. It runs at
// the frame's input step, right after the input system (Install() puts it there).
//
// For each pointer (a touch; finger 0 is also the mouse, which keeps hovering after a release):
// the UI ray cast at its position gives the topmost graphic. Each event goes to the first object,
// walking up from that graphic's object, with an enabled UIBehaviour that handles the kind, and to
// every such component of it:
//   - Enter / Exit when the object handling hover changes (a touch other than the mouse exits on
//     release);
//   - Down on press; Up on release to the object that got the Down (or, with no Down handler, the
//     click handler); Click on release when the click handler under the pointer is the one found
//     at the press;
//   - Drag on every move once the pointer has gone `dragThreshold` pixels from the press; when the
//     drag handler is another object than the pressed one (a scroll view under a button), the
//     pressed one gets its Up at once and there is no click.
#include <map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class EventSystem : public EngineSystem {
 public:
  static EventSystem& Instance();
  // Installs the input system and then this one (idempotent). The program calls it at start-up.
  // A canvas enabled between frames installs it too; inside a frame it cannot (the world may be
  // walking its systems), so it only warns.
  static void Install();
  static bool installed() { return Instance().installed_; }

  // Every graphic hit at a screen point, topmost first: canvases by sorting order, within a canvas
  // the last drawn first. A graphic counts when it is active and enabled, a ray-cast target, under
  // groups that block ray casts, inside its (turned, scaled) rect and inside any RectMask2D above.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);
  // The same into `out` (emptied first), whose capacity is kept: no allocation once it has grown.
  static void RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& out);

  // The first object from `start` upwards with an enabled component handling `kind`.
  static GameObject* FindHandler(GameObject* start, PointerEventKind kind);
  // Calls the hook of every enabled component of `target` handling `kind`; false when none did.
  static bool Send(GameObject* target, PointerEventKind kind, const PointerEventData& data);

  float dragThreshold = 10;  // screen pixels

  // The record of a pointer being tracked (touch id; 0 the mouse), or null.
  const PointerEventData* PointerData(int pointerId) const;
  // The pointer's last ray cast hit a UI graphic.
  bool IsPointerOverGameObject(int pointerId = 0) const;

  void ReadInput() override;
  void OnWorldReset() override { pointers_.clear(); }

 private:
  struct Pointer {
    PointerEventData data;
    Handle<GameObject> clickTarget;  // the click handler found at the press
  };
  void Process(Pointer& p, Vec2 position, Vec2 delta, TouchPhase phase, bool hoverOnly);
  void UpdateHover(Pointer& p, GameObject* hit);
  void Press(Pointer& p, GameObject* hit);
  void Release(Pointer& p, GameObject* hit, bool completed);
  void Drag(Pointer& p, bool moved);

  std::map<int, Pointer> pointers_;
  // Kept from frame to frame so that reading the pointers allocates nothing.
  std::vector<int> seen_;
  std::vector<Touch> touches_;
  std::vector<RaycastResult> hits_;
  bool installed_ = false;
};

}  // namespace engine
