#pragma once
// Button: `onClick` fires when a pointer is pressed and released over it, while it is
// interactable and every CanvasGroup above allows interaction. Its target graphic (the graphic on
// its own object when none is set) is tinted by state: normal, highlighted (hovered), pressed,
// disabled, fading over `fadeDuration` seconds of real time.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/setting_codecs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Button : public UIBehaviour {
 public:
  enum class Transition { None, ColorTint };

  Event<> onClick;
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  // Interactable here and in every group above.
  bool IsInteractable() const;
  bool isPointerInside() const { return hovered_ > 0; }
  bool isPointerDown() const { return pressed_ > 0; }

  bool HandlesPointer(PointerEventKind kind) const override { return OverridesPointerHook<Button>(kind); }
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TargetTint() const;
  Color from_ = Color::White(), to_ = Color::White();
  float fadeElapsed_ = 0;
  int hovered_ = 0;  // pointers inside
  int pressed_ = 0;  // pointers holding it
};

template <>
struct EnumNames<Button::Transition> {
  static constexpr std::pair<Button::Transition, const char*> values[] = {{Button::Transition::None, "None"},
                                                                          {Button::Transition::ColorTint, "ColorTint"}};
};

}  // namespace engine
