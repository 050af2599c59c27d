/*
 * Checks at load that panelName is a registered BasePanel type with a resource of its own and that
 * the object has a Button, throwing a DataError otherwise, then subscribes a click handler that
 * shows the panel.
 */
#include "ui/open_panel_button.h"

#include "core/button_sound.h"
#include "engine/core/data_error.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "ui/ui_manager.h"

namespace deckhand {

void OpenPanelButton::Awake() {
  const engine::ComponentType* type = engine::ComponentRegistry::Find(panelName);
  // The type alone is not enough: a panel type with no resource under "UI/" is refused too.
  if (!type || !type->IsA("BasePanel") || !engine::Resources::Exists("UI/" + panelName)) {
    throw engine::DataError("object '" + gameObject().name + "', OpenPanelButton.panelName: '" + panelName +
                            "' is not a panel type");
  }
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    throw engine::DataError("object '" + gameObject().name + "', OpenPanelButton: the object has no Button");
  }
  // A copy for the handler, which then needs nothing from this component when the click comes.
  std::string name = panelName;
  button->onClick.Subscribe([name] {
    UIManager::Instance().ShowPanelNamed(name);
    PlayButtonSound();
  });
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::OpenPanelButton, engine::Component,
                            engine::Setting("panelName", &deckhand::OpenPanelButton::panelName));
