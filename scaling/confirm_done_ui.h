#pragma once
// The fish table's in-scene confirm dialog: back to the boat (finish, then the hub), the next
// fish (finish, then the table again; shown only while fish wait and the scaled catch has room)
// and back (keep scraping). Each button closes the dialog.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace deckhand {

class ScalingSceneManager;
class PlayerInventory;

class ConfirmDoneUI : public engine::Component {
 public:
  engine::Handle<engine::Button> returnToBoatButton;
  engine::Handle<engine::Button> nextFishButton;
  engine::Handle<engine::Button> backButton;
  engine::Handle<ScalingSceneManager> sceneManager;
  engine::Handle<PlayerInventory> playerInventory;

  void Initialize(ScalingSceneManager* manager, PlayerInventory* inventory);
  void OnReturnToBoat();
  void OnNextFish();
  void OnBack();

 private:
  bool wired_ = false;
};

}  // namespace deckhand
