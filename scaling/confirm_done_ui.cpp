/*
 * Runs the choice the player makes after asking to finish a fish. Initialize has to be called once
 * the dialog exists, because it supplies the manager and the inventory and connects the buttons.
 * The two leaving actions first have the manager settle the fish's value, then request a scene
 * load, and destroy the dialog last.
 */
#include "scaling/confirm_done_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "fishing/player_inventory.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand {
namespace {

void Wire(const engine::Handle<engine::Button>& button, ConfirmDoneUI* dialog, void (ConfirmDoneUI::*action)()) {
  if (engine::Button* b = button.Get()) b->onClick.Connect(dialog, action);
}

}  // namespace

// May be called again: the handles and the next button's visibility are refreshed, while wired_
// keeps the clicks from being connected twice. A null inventory hides the next button.
void ConfirmDoneUI::Initialize(ScalingSceneManager* manager, PlayerInventory* inventory) {
  sceneManager = manager;
  playerInventory = inventory;
  bool next = inventory && inventory->UnscaledHasFish() && !inventory->isScaledFishFull();
  if (engine::Button* b = nextFishButton.Get()) b->gameObject().SetActive(next);
  if (wired_) return;
  wired_ = true;
  Wire(returnToBoatButton, this, &ConfirmDoneUI::OnReturnToBoat);
  Wire(nextFishButton, this, &ConfirmDoneUI::OnNextFish);
  Wire(backButton, this, &ConfirmDoneUI::OnBack);
}

void ConfirmDoneUI::OnReturnToBoat() {
  // Settled before the load is requested, while the table's manager can still be reached; without
  // a manager this is skipped.
  if (ScalingSceneManager* manager = sceneManager.Get()) manager->SetFishScaledValue();
  engine::SceneManager::LoadScene("LoadScene");
  engine::World::Instance().Destroy(&gameObject());
}

void ConfirmDoneUI::OnNextFish() {
  PlayerInventory* inventory = playerInventory.Get();
  // The waiting fish are checked again at the click; with none left the dialog just closes and the
  // table stays.
  if (inventory && inventory->UnscaledHasFish()) {
    engine::Log::Info("Next Fish clicked!");
    if (ScalingSceneManager* manager = sceneManager.Get()) manager->SetFishScaledValue();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
  }
  engine::World::Instance().Destroy(&gameObject());
}

void ConfirmDoneUI::OnBack() {
  engine::Log::Info("Back clicked!");
  engine::World::Instance().Destroy(&gameObject());
}

}  // namespace deckhand

using deckhand::ConfirmDoneUI;
DECKHAND_REGISTER_COMPONENT(deckhand::ConfirmDoneUI, engine::Component,
                            engine::Setting("returnToBoatButton", &ConfirmDoneUI::returnToBoatButton),
                            engine::Setting("nextFishButton", &ConfirmDoneUI::nextFishButton),
                            engine::Setting("backButton", &ConfirmDoneUI::backButton));
