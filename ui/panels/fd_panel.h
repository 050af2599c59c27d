#pragma once
// The lucky bag: one of four pictures (lucky bag, gift box, balloon, shaker) pops up and rocks,
// with its call to action in the game's language, and play pauses. Taps fill a gauge that drains
// by itself on real time; at the full target (drawn from 3 to 7) the panel asks for a rewarded
// video ("Random props") and closes, which removes the scene object tagged "FD". The close
// button shows after `closeBtnTime` seconds. A watched video pays a row of the reward table.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/tween/tween_handle.h"
#include "ui/panels/tap_bonus.h"

namespace deckhand {

class FDPanel : public TapBonusPanel {
 public:
  std::vector<engine::Handle<engine::GameObject>> FdTypeObj;  // lucky bag, gift box, balloon, shaker
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Text> fdBtnText;
  engine::Handle<engine::Text> fdContext;
  std::int32_t closeBtnTime = 3;
  std::int32_t fdIndex = 0;  // the picture shown, drawn when the panel shows

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void onDele() override;

  // Pays after a watched video; works whether or not the panel is still there.
  static void GetReward();

  // The texts of picture `index` in the current language; false when there is no such picture.
  static bool Texts(std::int32_t index, const char*& context, const char*& button);

 protected:
  void AskForVideo() override;

 private:
  void ShowItem(std::int32_t type);
};

}  // namespace deckhand
