#pragma once
// The splash screen of the start scene: picture 1, the bar, then the menu scene.
#include "ui/panels/loading_bar_panel.h"

namespace deckhand {

class StartPanel : public LoadingBarPanel {
 public:
  void Init() override;
  void ShowPanel() override;
  void GoMain();
};

}  // namespace deckhand
