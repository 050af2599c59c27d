#pragma once
// Puts the equipped knife on the fish table when the scene starts: made from the knife record's
// `knife_template` at this object's place (z -8), with the record's damage and rated speed.
// Without an equipped knife (or a template) nothing is made and nothing can be scraped.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "fishing/items.h"

namespace deckhand {

class KnifeManager : public engine::Component {
 public:
  KnifePtr currentKnife;  // the knife that was made (run-time)
  engine::Handle<engine::GameObject> knifeObject;

  void Start() override;
};

}  // namespace deckhand
