#pragma once
// AnimationStateOverrideHandler: alternative versions of some of a master's states, swapped in
// by name while the handler is assigned to the master (AnimationStateMaster::AssignOverrideHandler)
// without changing their priority. Its states are authored like the master's own.
#include <string>

#include "animation/animation_state.h"
#include "engine/core/component.h"

namespace deckhand {

class AnimationStateOverrideHandler : public engine::Component {
 public:
  std::string Key;
  StateList StatesToOverride;
};

}  // namespace deckhand
