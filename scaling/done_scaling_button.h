#pragma once
// The fish table's own done button (on the button's object): a click opens the confirm dialog
// made from `confirmUITemplate` beside the button.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace deckhand {

class ScalingSceneManager;
class PlayerInventory;

class DoneScalingButton : public engine::Component {
 public:
  std::string confirmUITemplate;  // resource path of the dialog
  engine::Handle<ScalingSceneManager> sceneManager;
  engine::Handle<PlayerInventory> playerInventory;

  void Start() override;
  void OnDoneButtonClick();
};

}  // namespace deckhand
