#pragma once
// A backdrop picture that fills the camera's view on any screen shape: its sprite is scaled
// uniformly (never below its own size) so that it covers the view the main camera shows, and
// follows when the screen changes shape. The menu's sea reaches both sides of a 20:9 phone.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace deckhand {

class BackdropCover : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 ownScale_{1, 1, 1};
};

}  // namespace deckhand
