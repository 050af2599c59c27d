/*
 * Polls the back key and picks out the panel it acts on. CloseTopPanel takes its target from
 * TopPanel, which searches the canvas afresh on each call, and hides it by type name through
 * UIManager unless WaitingPanels lists that name. No state is kept between calls.
 */
#include "ui/back_key.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "ui/base_panel.h"
#include "ui/ui_manager.h"

namespace deckhand::back_key {
namespace {

using engine::Input;

// Screens the panels open over: never closed by the back key.
bool IsScreen(const std::string& name) {
  static const std::vector<std::string> screens = {"GamePanel", "GuidePanel", "MainPanel", "FishPanel"};
  return std::find(screens.begin(), screens.end(), name) != screens.end();
}

}  // namespace

bool Pressed() { return Input::GetKeyDown("ESCAPE") || Input::GetKeyDown("PAD_START") || Input::GetKeyDown("PAD_B"); }

bool PressedBackOnly() { return Input::GetKeyDown("PAD_B"); }

const std::vector<std::string>& WaitingPanels() {
  static const std::vector<std::string> waiting = {"MsgPanel", "LoadPanel", "WinPanel", "LostPanel", "StartPanel"};
  return waiting;
}

BasePanel* TopPanel() {
  engine::Transform* canvas = UIManager::Instance().canvasTrans.Get();
  if (!canvas) return nullptr;
  const auto& children = canvas->children();
  // Later children draw over earlier ones, so the search runs from the back. Inactive objects and
  // those without a typed BasePanel are passed over.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject& g = (*it)->gameObject();
    if (!g.activeInHierarchy()) continue;
    auto* panel = g.GetComponent<BasePanel>();
    if (!panel || !panel->type() || IsScreen(panel->type()->name)) continue;
    return panel;
  }
  return nullptr;
}

bool CloseTopPanel() {
  BasePanel* top = TopPanel();
  if (!top) return false;
  const auto& waiting = WaitingPanels();
  if (std::find(waiting.begin(), waiting.end(), top->type()->name) == waiting.end()) {
    UIManager::Instance().HidePanelNamed(top->type()->name);
  }
  // Also true for a waiting panel: with LoadPanel on top nothing is hidden, and the panels beneath
  // it are not tried.
  return true;
}

}  // namespace deckhand::back_key
