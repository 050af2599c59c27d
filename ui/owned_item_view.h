#pragma once
// One place on the bonus board's shelf: `picture` shows while the item stored under `key` is owned
// (1), `missing` while it is not; checked on start and whenever a lucky draw wins an item.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace deckhand {

class OwnedItemView : public engine::Component {
 public:
  std::string key;
  engine::Handle<engine::GameObject> picture;
  engine::Handle<engine::GameObject> missing;

  void Start() override;
  void Refresh();
  bool Owned() const;
};

}  // namespace deckhand
