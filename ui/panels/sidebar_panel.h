#pragma once
// The side-bar dialog: OK asks the host for its side-bar view, close just closes.
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class SidebarPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> okBtm;
  engine::Handle<engine::Button> closeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
};

}  // namespace deckhand
