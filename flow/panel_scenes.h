#pragma once
// Scenes whose controller only opens one panel when they start.
#include "engine/core/component.h"

namespace deckhand {

class FishFDScene : public engine::Component {
 public:
  void Start() override;
};

class FDScene : public engine::Component {
 public:
  void Start() override;
};

class FDYScene : public engine::Component {
 public:
  void Start() override;
};

}  // namespace deckhand
