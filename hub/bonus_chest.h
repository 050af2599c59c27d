#pragma once
// A bonus chest on the deck. Tapping it (`chestBtn`) tags it "FD" and wakes `game`, a child that
// opens the fish reward when it starts; the chest stays until that game closes, which removes the
// object tagged "FD", the chest itself. A second tap does nothing.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace deckhand {

class BonusChest : public engine::Component {
 public:
  engine::Handle<engine::Button> chestBtn;
  engine::Handle<engine::GameObject> game;  // inactive until the chest is opened
  bool opened = false;

  void Start() override;
  void Open();
};

}  // namespace deckhand
