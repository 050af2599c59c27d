#pragma once
// The loading screen of the loading scenes: picture 2, the bar, then the hand-off action, after
// which the panel fades out over the new scene.
#include <functional>

#include "ui/panels/loading_bar_panel.h"

namespace deckhand {

class LoadPanel : public LoadingBarPanel {
 public:
  void Init() override {}
  void ShowPanel() override;
  void GoMain(std::function<void()> action);
};

}  // namespace deckhand
