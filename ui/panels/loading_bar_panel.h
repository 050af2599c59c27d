#pragma once
// The splash and loading screens: a host picture behind a progress bar that fills in two steps.
#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class LoadingBarPanel : public BasePanel {
 public:
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Image> bgImg;
  engine::Handle<engine::Image> fillImg;
  engine::Handle<engine::Text> loadText;
  float loadSpeed = 1.0f;

 protected:
  void BarSetUp();
  // Asks the host for picture `slot`; without one the background turns black and `missing` is logged.
  void RequestPicture(int slot, const char* missing, bool logFound);
  // Waits, shows the bar and fills it; calls `done` once the bar is full.
  engine::Routine BarRoutine(bool whiteFirst, std::function<void()> done);
};

}  // namespace deckhand
