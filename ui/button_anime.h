#pragma once
// The press feedback of a button: it grows while pressed or hovered and springs back.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_behaviour.h"

namespace deckhand {

class ButtonAnime : public engine::UIBehaviour {
 public:
  float Rate = 1.15f;
  float btnTime = 0.25f;
  engine::Vec3 BaseScale{1, 1, 1};

  void Start() override;
  void OnPointerEnter(const engine::PointerEventData&) override { Grow(); }
  void OnPointerDown(const engine::PointerEventData&) override { Grow(); }
  void OnPointerExit(const engine::PointerEventData&) override { Shrink(); }
  void OnPointerUp(const engine::PointerEventData&) override { Shrink(); }
  bool HandlesPointer(engine::PointerEventKind kind) const override {
    return engine::OverridesPointerHook<ButtonAnime>(kind);
  }

 private:
  void Grow();
  void Shrink();
  void ScaleTo(engine::Vec3 target);
  engine::TweenHandle tween_;
};

// Makes a button wobble: an endless back-and-forth rotation to 20 degrees.
class AdBtnAnime : public engine::Component {
 public:
  float fadeTime = 1.0f;
  void Start() override;
};

}  // namespace deckhand
