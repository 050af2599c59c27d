#pragma once
// The lucky draw: a ring of eight prize boxes driven by `goLuckyDraw`. Each draw spends one stored
// chance ("WendmoorLotteryDrawCount"); a rewarded video buys five. Prizes 0 to 3 are stamina and
// coins, 4 to 7 four collectibles, each recorded as owned under a key of its own and shown on the
// bonus board's shelf.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"
#include "ui/go_lucky_draw.h"

namespace deckhand {

class DrawPanel : public BasePanel {
 public:
  static constexpr int kPrizes = 8;

  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> drawBtn;      // enabled while chances are left
  engine::Handle<engine::Button> getCountBtn;  // five chances for a video, shown while none is left
  engine::Handle<deckhand::goLuckyDraw> goLuckyDraw;
  engine::Handle<engine::Text> numTxt;
  std::vector<engine::Sprite> itemSprite;  // the four items' pictures, prizes 4 to 7
  std::string drawCountPPName = "WendmoorLotteryDrawCount";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // The chances shown, the draw button enabled while any is left, the video offer shown while none
  // is, and the close button resting while the highlight runs.
  void InitDrawCount();
  int GetDrawCount() const;
  void AddDrawCount();
  // Pays prize `id`; an id off the table is refused.
  void GetRewardDraw(int id);

  struct Item {
    const char* name;  // as the game names it
    const char* englishName;
    const char* key;
  };
  // The collectible of prize `id` (4 to 7), or nothing.
  static const Item* ItemOf(int id);
  // A collectible was won (the shelf listens).
  static engine::Event<> itemWon;
};

}  // namespace deckhand
