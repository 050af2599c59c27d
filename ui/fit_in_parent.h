#pragma once
// Keeps a group of UI whole on any screen: the object's rect is the group's design size, and it is
// scaled down uniformly (never up) so that the whole of it fits inside its parent's rect. A shop's
// card with the buttons around it sits in a frame the safe area insets; on a narrow screen (4:3)
// the group shrinks to the frame instead of running off its sides. Checked every frame, so a
// change of the screen's shape or of the safe area is followed at once.
#include "engine/core/component.h"

namespace deckhand {

class FitInParent : public engine::Component {
 public:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

  // The scale that fits the group's rect into its parent's, at most 1.
  float FitScale() const;

 private:
  void Fit();
};

}  // namespace deckhand
