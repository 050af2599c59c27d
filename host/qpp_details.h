#pragma once
// The in-game privacy text: `show()` asks the host for it ("YinSiZhengCeVal") and opens `View`
// at the top of `scrollView` when it arrives; "-1" keeps the text shown before. The content is
// sized to the wrapped text once per new text, so a long policy costs nothing per frame. The
// view scrolls by dragging, with the mouse wheel (its ScrollRect) and while the up or down arrow
// (or W / S) is held.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace deckhand {

class QPPDetails : public engine::Component {
 public:
  // A policy longer than this is not shown: the previous text stays.
  static constexpr std::size_t kMaxTextBytes = 256u << 10;
  static constexpr float kKeyScrollPerSecond = 900;  // canvas units per second while a key is held

  engine::Handle<engine::Text> contetText;
  engine::Handle<engine::GameObject> View;
  engine::Handle<engine::ScrollRect> scrollView;
  engine::Handle<engine::GameObject> openButton;   // opens the view
  engine::Handle<engine::GameObject> closeButton;  // closes it

  void Awake() override;
  void Update() override;

  void show();
  void hide();
  void ShowText(const std::string& text);

 private:
  void FitContent();
};

}  // namespace deckhand
