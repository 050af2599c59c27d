#pragma once
// A HUD button that reports being held rather than clicked: pointer down, up and enter from the
// UI's pointer events, and every frame the touches over it by phase. A single touch anywhere
// else counts as a release, so sliding a thumb off a control lets go of it.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/ui_behaviour.h"

namespace deckhand {

class GameButton : public engine::UIBehaviour {
 public:
  engine::Event<> onPointerDown;
  engine::Event<> onPointerUp;
  engine::Event<> onPointerEnter;
  engine::Event<> onTouchDown;
  engine::Event<> onTouchDrag;
  engine::Event<> onTouchUp;
  engine::Handle<engine::Image> image;  // the object's own image, added if missing

  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  void OnPointerEnter(const engine::PointerEventData&) override;
  bool HandlesPointer(engine::PointerEventKind kind) const override {
    return engine::OverridesPointerHook<GameButton>(kind);
  }

  // The topmost UI graphic at that screen point is this button's object (matched by name, so
  // HUD buttons need names of their own).
  bool IsOver(engine::Vec2 screenPosition);

 private:
  void RaiseFor(engine::TouchPhase phase);
  engine::PointerEventData pointer_;
  std::vector<engine::RaycastResult> hits_;
};

}  // namespace deckhand
