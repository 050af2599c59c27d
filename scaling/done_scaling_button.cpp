/*
 * Turns a click on the done button into a confirm dialog. Start collects the manager and the
 * inventory; the click makes the dialog from its template and hands both over, since the dialog
 * does not look them up itself.
 */
#include "scaling/done_scaling_button.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "fishing/player_inventory.h"
#include "scaling/confirm_done_ui.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand {

void DoneScalingButton::Start() {
  sceneManager = ScalingSceneManager::Find();
  playerInventory = PlayerInventory::Instance();
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Connect(this, &DoneScalingButton::OnDoneButtonClick);
}

void DoneScalingButton::OnDoneButtonClick() {
  engine::Log::Info("Done button clicked!");
  engine::GameObject* dialog = nullptr;
  try {
    // Parented to the button's own parent, which makes the dialog a sibling. A template that
    // cannot be made is logged, and the table stays usable.
    dialog = engine::Resources::Instantiate(confirmUITemplate, transform().parent());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DoneScalingButton: the dialog could not be made: ") + e.what());
    return;
  }
  if (!dialog) return;
  if (auto* confirm = dialog->GetComponent<ConfirmDoneUI>()) {
    // This call also connects the dialog's buttons. Either pointer may be null, as Initialize and
    // the click handlers check for it.
    confirm->Initialize(sceneManager.Get(), playerInventory.Get());
  } else {
    engine::Log::Warning("DoneScalingButton: the dialog template has no ConfirmDoneUI: " + confirmUITemplate);
  }
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::DoneScalingButton, engine::Component,
                            engine::Setting("confirmUITemplate", &deckhand::DoneScalingButton::confirmUITemplate));
