#pragma once
// The nine boxes: a grid of closed boxes 0 to 8, each hiding a fixed reward (coins on the even
// boxes, stamina on the odd ones, 2000 coins in box 8). Each draw opens one random closed box for
// good (stored under "GirdBox" + its number). Two draws of each opening are free; after that, and
// in any opening that finds two or more boxes opened, a draw costs a rewarded video. When every
// box is open, a draw of either kind only shows the completion alert.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/base_panel.h"

namespace deckhand {

// The cover of one box.
class GirdItem : public engine::Component {
 public:
  int id = 0;
  int state = 0;  // 0 closed, 1 opened
  engine::Handle<engine::GameObject> box;

  // 0 shows the cover, 1 hides it; other values are stored and change nothing else.
  void UpdateState(int newState);
  void InitItem();
};

// The reward picture of one box, shown once the box is open.
class GirdImg : public engine::Component {
 public:
  int id = 0;
  int type = 1;   // 1 coins, 2 stamina
  int state = 0;  // 0 closed, 1 opened
  engine::Handle<engine::Image> reward;

  void InitItem();
  void ShowImg();
};

class GirdPanel : public BasePanel {
 public:
  static constexpr int kBoxes = 9;

  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> openBtn;  // a draw for a rewarded video
  engine::Handle<engine::Button> freeBtn;
  std::vector<engine::Handle<GirdItem>> Items;  // entry i: box i's cover
  std::vector<engine::Handle<GirdImg>> imgs;    // entry i: box i's picture
  std::vector<engine::Sprite> sprites;          // 0 the coin picture, 1 the stamina picture
  std::vector<int> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};  // boxes still closed
  int drawCount = 0;
  int drawLimitCount = 2;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void DrawBox();    // a free draw
  void AdDrawBox();  // a draw for a rewarded video
  // Pays box `dwId` and marks it opened; an id off the grid is refused.
  void OnDraw(int dwId);
  static int GetDrawType(int dwId);  // 1 coins, 2 stamina
  engine::Sprite GetImg(int type) const;

  struct Box {
    int kind;  // 1 coins, 2 stamina
    std::int32_t amount;
    const char* logLine;
  };
  static const Box* BoxOf(int id);  // nothing for an id off the grid
  static bool IsOpened(int id);     // from the store

 private:
  // Opens a random closed box: pays it, hides its cover and shows its picture.
  void OpenRandomBox();
  void ShowOpened(int dwId);
  void SwapToVideo();
};

}  // namespace deckhand
