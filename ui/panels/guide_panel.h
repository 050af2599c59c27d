#pragma once
// The guided start after the first dive: one line on a card at the top of the screen for the
// step the profile is at (core/first_minute.h), and an arrow over what it is about (a station's
// sign on the deck, the HUD's shop button). It follows the step as the player does each thing and
// goes when the guide is finished. Skip finishes it at once. Only the card takes touches.
#include <string>
#include <vector>

#include "core/first_minute.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class GuidePanel : public BasePanel {
 public:
  engine::Handle<engine::Text> hint;
  engine::Handle<engine::Button> skipBtn;
  engine::Handle<engine::RectTransform> arrow;
  // One line a step, FirstDive to Buy; the Chinese lines in the same order.
  std::vector<std::string> lines;
  std::vector<std::string> linesChinese;
  float arrowRise = 0;   // canvas units the arrow floats above (or under) its target
  float bob = 14;        // canvas units it bobs up and down
  float bobClock = 0;

  // Shows the guide where it has something to say; the boat's and the table's HUD call it.
  static void ShowIfGuiding();

  void Awake() override;
  void Init() override;
  void LateUpdate() override;

 private:
  void Refresh();
  // Where the step's target is, in screen pixels; false when the step has none here. `below`:
  // the arrow goes under the target, pointing up.
  bool TargetOnScreen(FirstMinuteStep step, engine::Vec2& at, bool& below) const;

  std::size_t lastScaled_ = 0;
  bool coinsMoved_ = false;
};

}  // namespace deckhand
