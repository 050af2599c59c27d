/*
 * Offers the ways to leave or continue the fish table and carries them out. Both OnReturnToBoat
 * and OnNextFish first have the table's manager settle the fish through SetFishScaledValue and
 * only then load a scene, since the load replaces the table. The inventory is looked up once in
 * Init, the table afresh through Table() at each use.
 */
#include "ui/panels/fish_done_panel.h"

#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "fishing/player_inventory.h"
#include "host/ad_show.h"
#include "scaling/scaling_scene_manager.h"
#include "ui/ui_manager.h"

namespace deckhand {

void FishDonePanel::Init() {
  Table();
  playerInventory = PlayerInventory::Instance();
  // The handle is resolved at each click, so a click after the panel is gone skips the action and
  // still plays the sound.
  engine::Handle<FishDonePanel> self = Self<FishDonePanel>();
  OnClick(toBoatButton, [self] {
    if (FishDonePanel* p = self.Get()) p->OnReturnToBoat();
    PlayButtonSound();
  });
  OnClick(cancelBtn, [] {
    UIManager::Instance().HidePanel<FishDonePanel>();
    PlayButtonSound();
  });
  OnClick(nextFishButton, [self] {
    if (FishDonePanel* p = self.Get()) p->OnNextFish();
    PlayButtonSound();
  });
  ShowNextFishButton();
}

// The panel outlives a table (the next fish reloads the scene): the live one is looked up.
ScalingSceneManager* FishDonePanel::Table() {
  sceneManager = ScalingSceneManager::Find();
  return sceneManager.Get();
}

void FishDonePanel::ShowNextFishButton() {
  PlayerInventory* inventory = playerInventory.Get();
  // Without an inventory the button is hidden, the same as with no fish waiting.
  if (engine::Button* b = nextFishButton.Get()) b->gameObject().SetActive(inventory && inventory->UnscaledHasFish());
}

void FishDonePanel::ShowPanel() {
  gameObject().SetActive(true);
  ShowNextFishButton();
  AdShow::AdInGame();
}

void FishDonePanel::HidePanel(std::function<void()> cellBack) {
  gameObject().SetActive(false);
  PanelFadeOut();
  // The callback is only stored here, not run.
  hideCellBack = std::move(cellBack);
  AdShow::AdInGame();
}

void FishDonePanel::OnReturnToBoat() {
  if (ScalingSceneManager* manager = Table()) manager->SetFishScaledValue();
  engine::SceneManager::LoadScene("LoadScene");
}

void FishDonePanel::OnNextFish() {
  PlayerInventory* inventory = playerInventory.Get();
  // The fish check is repeated at the click; with none waiting, nothing is settled or loaded and
  // the panel just hides.
  if (inventory && inventory->UnscaledHasFish()) {
    engine::Log::Info("Next Fish");
    if (ScalingSceneManager* manager = Table()) manager->SetFishScaledValue();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
  }
  UIManager::Instance().HidePanel<FishDonePanel>();
}

}  // namespace deckhand

using deckhand::FishDonePanel;
DECKHAND_REGISTER_COMPONENT(deckhand::FishDonePanel, deckhand::BasePanel,
                            engine::Setting("toBoatButton", &FishDonePanel::toBoatButton),
                            engine::Setting("cancelBtn", &FishDonePanel::cancelBtn),
                            engine::Setting("nextFishButton", &FishDonePanel::nextFishButton));
