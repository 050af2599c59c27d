#pragma once
// Opens a panel when the button on its object is clicked, then plays the button sound: how the
// scene data lets a plain button open a dialog (the side bar's entry, a logout link). `panelName`
// is a panel type's name; one that names no panel type is a data fault, reported at load.
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class OpenPanelButton : public engine::Component {
 public:
  std::string panelName;

  void Awake() override;
};

}  // namespace deckhand
