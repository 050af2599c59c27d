#pragma once
// The fish table with keys or a game controller: the arrows (or WASD, the d-pad, the left stick)
// move the knife across the table at `speed` pixels a second (`fastSpeed` while Shift is held,
// past the first knife's safe band), and the knife scrapes only while the press key is held
// (space or Enter, the controller's south button); let go, it is lifted: it passes over the
// scales and looks faint. The swipe speed the scales read is measured from the keys' moves as
// from a finger's. A touch takes the knife back at once.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace deckhand {

class TableKeys : public engine::Component {
 public:
  float speed = 700;       // pixels a second
  float fastSpeed = 1800;  // pixels a second, with Shift
  float liftedAlpha = 0.45f;
  bool active = false;     // the keys have the knife
  bool pressed = false;    // the knife is pressed to the fish
  engine::Vec2 point;      // the knife's place on the screen, pixels

  void Update() override;

 private:
  void Lift(bool lifted);
};

}  // namespace deckhand
