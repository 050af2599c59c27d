/*
 * Turns keyboard and controller state into the boat's held intents, then deals with lost focus and
 * the menu key. Every update rewrites both sources in full, so a key let go clears its intent on
 * the next update without a release event.
 */
#include "ui/panels/deck_keys.h"

#include <algorithm>

#include "core/boat_control.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "ui/back_key.h"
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

}  // namespace

const std::vector<std::string>& DeckKeys::WaitingPanels() { return back_key::WaitingPanels(); }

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
  // True only on the frame focus goes away, so the pause menu is not asked for again while the
  // window stays in the background.
  bool lostFocus = hadFocus_ && !focus;
  hadFocus_ = focus;
  if (lostFocus) {
    // The intents were written just above from keys that may still read as held, so they are
    // dropped before pausing.
    Release();
    UIManager& ui = UIManager::Instance();
    BasePanel* pause = ui.FindPanel(UIManager::PanelName<PausePanel>());
    if (!pause || !pause->gameObject().activeInHierarchy()) ui.ShowPanel<PausePanel>();
    return;
  }
  if (back_key::Pressed()) MenuKey();
}

void DeckKeys::MenuKey() {
  // Closing the top panel comes first; the pause menu opens only when that call did not handle the
  // key.
  if (back_key::CloseTopPanel()) return;
  if (back_key::PressedBackOnly()) return;  // backing out with nothing open does nothing
  UIManager::Instance().ShowPanel<PausePanel>();
}

}  // namespace deckhand
