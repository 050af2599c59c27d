#pragma once
// PlayerFeedingGesture: the deckhand's toss of a meal. Each use of the feeding station (the
// movement's FeedingCustomer event on the same object) triggers the "Feed" state of the deckhand's
// animation master, unless it is already playing, so that a held enter button repeats the whole
// gesture instead of restarting it every frame.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace deckhand {

class PlayerAnimationStateMaster;
class PlayerMovement;

class PlayerFeedingGesture : public engine::Component {
 public:
  engine::Handle<PlayerAnimationStateMaster> stateMaster;
  std::string feedState = "Feed";

  void Start() override;

 private:
  void OnFeeding();

  engine::Handle<PlayerMovement> movement_;
};

}  // namespace deckhand
