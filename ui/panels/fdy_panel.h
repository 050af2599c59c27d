#pragma once
// The lucky-bag rain: an opening screen with a rocking picture, then, from either of its two
// buttons, the rain screen, whose RainAnime starts when it first shows. Each button caught
// counts; at the target (drawn from 3 to 7) the panel asks for a rewarded video ("Lucky bag
// rain") and closes; when the rain's time runs out first it closes with no video. Play pauses
// while it is open; closing clears the buttons left and removes the scene object tagged "FDY".
// The close button shows after `closeBtnTime` seconds. A watched video pays a row of the reward
// table.
#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/base_panel.h"
#include "ui/rain_anime.h"

namespace deckhand {

class FDYPanel : public BasePanel {
 public:
  engine::Handle<RainAnime> rainAnime;
  engine::Handle<engine::GameObject> fdItem;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> openBtn;
  engine::Handle<engine::Button> formBtn;
  engine::Handle<engine::GameObject> OpenForm;
  engine::Handle<engine::GameObject> FDYForm;
  std::int32_t btnNum = 0;  // buttons caught
  std::int32_t btnMax = 0;  // catches needed, drawn at set-up
  std::int32_t closeBtnTime = 3;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // One button caught (called by the rain).
  void OnBtnClick();
  void onDele();

  // Pays after a watched video; works whether or not the panel is still there.
  static void GetReward();

 private:
  void StartRain();
  bool asked_ = false;
};

}  // namespace deckhand
