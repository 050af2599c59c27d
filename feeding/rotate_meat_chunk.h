#pragma once
// Makes a thrown meat chunk wobble: its rotation about z is sin(wobbleTime) x wobbleAmount
// degrees, the phase advancing wobbleSpeed radians a second (with the defaults it rocks between
// -15 and +15 degrees with a period of pi seconds).
#include "engine/core/component.h"

namespace deckhand {

class RotateMeatChunk : public engine::Component {
 public:
  float wobbleSpeed = 2.0f;    // radians of phase a second
  float wobbleAmount = 15.0f;  // largest tilt, degrees
  float wobbleTime = 0;        // current phase

  void Update() override;
};

}  // namespace deckhand
