#pragma once
// Operations for buttons wired in scene data.
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class ButtonFunctions : public engine::Component {
 public:
  void TransitionToScene(const std::string& sceneName);
  void PrintMessage();
  void QuitGame();
};

}  // namespace deckhand
