#pragma once
// A free-roam controller driven by the input axes: "Vertical" along the object's forward axis
// (through the screen), "Horizontal" along its right axis, a one-frame speed boost on the frame
// left Shift goes down, and a ground ray straight down from two units ahead that keeps the
// character at the height of what it stands over. No scene of this game uses it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace deckhand {

class CharacterController;

class PlayerControl : public engine::Component {
 public:
  struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;
  };

  float walk = 1;  // replaced by `speed` on start
  float run = 1.5f;
  float speed = 10;
  engine::Vec3 dir;
  engine::Vec3 dirY;  // only its y is written
  engine::Handle<CharacterController> characterController;
  engine::Vec3 rayOrigin;
  Ray ray;

  void Start() override;
  void Update() override;
};

}  // namespace deckhand
