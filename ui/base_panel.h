#pragma once
// The base of every panel: set-up on the first active frame, a standard appearance (fade and
// bounce) and disappearance (slide down, shrink, fade), a bounce-in of its buttons, and an inset
// of its content frame for the phone's safe area from the host's channel record.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace deckhand {

class BasePanel : public engine::Component {
 public:
  bool OpenButtnAnime = false;
  float fadeTime = 1.0f;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::RectTransform> formTransForm;
  bool IsPortrait = false;
  std::vector<engine::Handle<engine::GameObject>> buttons;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  engine::Handle<engine::CanvasGroup> panelCanvasGroup;
  int hight = 0;
  int width = 0;
  std::function<void()> hideCellBack;

  void Awake() override;
  void Start() override;

  virtual void Init() {}
  virtual void ShowPanel();
  virtual void HidePanel(std::function<void()> cellBack);

  void PanelFadeIn();
  void PanelFadeOut();
  // Calls off a hide still running (its removal included) and puts the panel back in its shown
  // pose: frame in place at full size, both alpha groups opaque. True when there was one. The
  // manager calls it before any panel's own show, whatever that show does.
  bool CancelHide();
  // Back on screen as it was, after a panel shown over it went: active again, fading in.
  void Reappear();
  void ButtonsAnime();
  void ApplySafeSize(int safeSize);

 protected:
  // Runs `action` on each click of the button, if the template wired one.
  static void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action);
  // A handle to this panel for callbacks that may outlive it.
  template <typename T>
  engine::Handle<T> Self() {
    return engine::Handle<T>(static_cast<T*>(this));
  }

 private:
  void KillHideTweens();
  std::vector<engine::TweenHandle> hideTweens_;
  bool hiding_ = false;
};

// Keeps a content frame that is not a panel inside the safe area.
class AdaptScreen : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> formTransForm;
  bool IsPortrait = false;
  int hight = 0;
  int width = 0;
  void Start() override;
};

// Applies the safe-area rule to a frame; returns the size recorded (`hight` or `width`).
void ApplySafeArea(engine::RectTransform* frame, bool portrait, int safeSize, int& hight, int& width);

}  // namespace deckhand
