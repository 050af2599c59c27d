#pragma once
// The boat scene's start overlay: before play has started in this run it points the camera at
// the starting point; the first key or button held (or play already under way) starts play:
// the launcher goes Idle, the fishing overlay shows (at once where the deckhand stands at the
// fishing spot, else when he gets there) and the overlay's own object goes away.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace deckhand {

class HookLauncher;
class InGameButton;

class MainMenu : public engine::Component {
 public:
  engine::Handle<engine::Transform> startingPoint;
  engine::Handle<HookLauncher> hookLauncher;  // found on start under "PlayerBoat"
  engine::Handle<InGameButton> inGameButton;

  void Start() override;
  void Update() override;
};

}  // namespace deckhand
