#pragma once
// The fish table's panel: the value scraped so far against the fish's maximum ("{0}/{1}"), the
// number of fish still waiting, and the done button that opens the finishing panel. It reads the
// table's manager at every refresh; the scene's controller has it refreshed on every change.
#include <cstdint>
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class ScalingSceneManager;

class FishPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> doneBtn;
  engine::Handle<engine::Text> scaledCount;
  engine::Handle<engine::Text> fishCount;
  engine::Handle<ScalingSceneManager> sceneManager;  // the table's manager, looked up at each refresh

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // The back key: closes the panel on top, or with none opens the finishing panel, as Done does.
  void Update() override;
  void RefTextInfo();

 private:
  std::int32_t shownValue_ = 0;
};

}  // namespace deckhand
