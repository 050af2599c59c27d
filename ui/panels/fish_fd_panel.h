#pragma once
// The fish reward: a tapping game that pauses play. Taps fill two gauges that drain by
// themselves on real time; at half of the target (drawn from 4 to 8, halved on whole numbers)
// the panel asks for a rewarded video ("Random props") and closes, which also removes the scene
// object tagged "FD" and lets play run again. A watched video pays a row of the reward table
// and shows the reward notice.
#include <functional>

#include "engine/ui/slider.h"
#include "ui/panels/tap_bonus.h"

namespace deckhand {

class FishFDPanel : public TapBonusPanel {
 public:
  engine::Handle<engine::Slider> fishSlider;

  FishFDPanel() { btnMax = 4; }

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void onDele() override;

  // Pays after a watched video; works whether or not the panel is still there.
  static void GetReward();

 protected:
  std::int32_t TapsToAsk() const override { return btnMax / 2; }
  void AskForVideo() override;
  void ShowGauge(float fraction) override;
};

}  // namespace deckhand
