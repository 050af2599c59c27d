#pragma once
// The one-time starter pack: 2000 coins and 20 stamina for a rewarded video.
#include <functional>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class PackPanel : public BasePanel {
 public:
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> getPackBtn;
  engine::Sprite itemSprite;  // shown in the reward notice
  // Takes the claim button's place once the pack is claimed; optional in the template.
  engine::Handle<engine::GameObject> claimedText;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Asks the host for the video; the answer may come after this panel is gone and still pays.
  void GetPackReward();
  void GetAllReward();

  // Grants the pack once: a second grant of a claimed pack is refused.
  static void GrantPack(const engine::Sprite& icon);

 private:
  void RefPackBtn();
  bool wired_ = false;
};

}  // namespace deckhand
