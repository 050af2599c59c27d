#include "ui/panels/deck_keys.h"

#include <algorithm>

#include "core/boat_control.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "ui/base_panel.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/guide_panel.h"
#include "ui/panels/pause_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

using engine::Input;

bool AnyHeld(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKey(k); });
}

bool AnyPressed(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKeyDown(k); });
}

// The shown panel drawn last, over the others and the HUD; none when only the HUD is up.
BasePanel* TopPanel() {
  engine::Transform* canvas = UIManager::Instance().canvasTrans.Get();
  if (!canvas) return nullptr;
  const auto& children = canvas->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject& g = (*it)->gameObject();
    if (!g.activeInHierarchy()) continue;
    auto* panel = g.GetComponent<BasePanel>();
    // The HUD and the guide's card lie under play, not over it: the menu key looks past them.
    if (!panel || !panel->type() || panel->type()->name == UIManager::PanelName<GamePanel>() ||
        panel->type()->name == UIManager::PanelName<GuidePanel>()) {
      continue;
    }
    return panel;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& DeckKeys::WaitingPanels() {
  static const std::vector<std::string> waiting = {"MsgPanel", "LoadPanel", "WinPanel", "LostPanel"};
  return waiting;
}

void DeckKeys::Release() {
  BoatControl::Instance().Release(ControlSource::Keys);
  BoatControl::Instance().Release(ControlSource::Gamepad);
}

void DeckKeys::Update() {
  BoatControl& control = BoatControl::Instance();
  control.Write(ControlSource::Keys,
                {AnyHeld({"LEFT", "A"}), AnyHeld({"RIGHT", "D"}), AnyHeld({"SPACE", "RETURN"})});
  control.Write(ControlSource::Gamepad, {Input::GetKey("PAD_LEFT"), Input::GetKey("PAD_RIGHT"), Input::GetKey("PAD_A")});

  bool focus = engine::Application::hasFocus();
  bool lostFocus = hadFocus_ && !focus;
  hadFocus_ = focus;
  if (lostFocus) {
    Release();
    UIManager& ui = UIManager::Instance();
    BasePanel* pause = ui.FindPanel(UIManager::PanelName<PausePanel>());
    if (!pause || !pause->gameObject().activeInHierarchy()) ui.ShowPanel<PausePanel>();
    return;
  }
  if (AnyPressed({"ESCAPE", "PAD_START", "PAD_B"})) MenuKey();
}

void DeckKeys::MenuKey() {
  UIManager& ui = UIManager::Instance();
  if (BasePanel* top = TopPanel()) {
    const auto& waiting = WaitingPanels();
    if (std::find(waiting.begin(), waiting.end(), top->type()->name) == waiting.end()) {
      ui.HidePanelNamed(top->type()->name);
    }
    return;
  }
  if (Input::GetKeyDown("PAD_B")) return;  // backing out with nothing open does nothing
  ui.ShowPanel<PausePanel>();
}

}  // namespace deckhand
