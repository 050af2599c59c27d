#pragma once
// The finishing panel of the fish table: to the boat (finish, then the hub), the next fish
// (finish, then the table again for the next one; shown only while fish wait) and cancel (keep
// scraping). While it is open the knife stands still.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class PlayerInventory;
class ScalingSceneManager;

class FishDonePanel : public BasePanel {
 public:
  engine::Handle<engine::Button> toBoatButton;
  engine::Handle<engine::Button> cancelBtn;
  engine::Handle<engine::Button> nextFishButton;
  engine::Handle<PlayerInventory> playerInventory;
  engine::Handle<ScalingSceneManager> sceneManager;  // the table's manager, found at set-up

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void OnReturnToBoat();
  void OnNextFish();

 private:
  void ShowNextFishButton();
  ScalingSceneManager* Table();
};

}  // namespace deckhand
