#pragma once
// A picture that covers its parent on any screen shape: the object's image keeps the sprite's
// own proportions and is sized to the smallest rect of those proportions that covers the parent,
// centred on it (the overflow is cut by the screen's edges). The menu's backdrop on a 20:9 phone
// reaches both sides; on 4:3 it reaches top and bottom.
#include "engine/core/component.h"

namespace deckhand {

class CoverParent : public engine::Component {
 public:
  void Start() override { Cover(); }
  void LateUpdate() override { Cover(); }

 private:
  void Cover();
};

}  // namespace deckhand
