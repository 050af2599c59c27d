#pragma once
// A mark on a button that leads to the sign-in card (the menu's bonus button, the board's sign-in
// button): `dot` is shown exactly while today's day of the card is still to be signed, checked
// when the button starts and after every sign-in.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace deckhand {

class SignBadge : public engine::Component {
 public:
  engine::Handle<engine::GameObject> dot;

  void Start() override;
  void Refresh();
};

}  // namespace deckhand
