#pragma once
// The hub's start message: one OK button that starts play.
#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class HookLauncher;

class MsgPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> okBtn;
  engine::Handle<engine::Transform> startingPoint;
  engine::Handle<HookLauncher> hookLauncher;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

 private:
  void OnOk();
};

}  // namespace deckhand
