/*
 * Narrows the platformer body in two places: Awake adds its own lookups and collision rules to the
 * base setup, and JumpHeld decides which keys count as a jump. JumpHeld reaches both the launcher
 * and the station zones through PlayerMovement, so without that component or its launcher no key
 * counts.
 */
#include "hub/deckhand_hop.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "fishing/hook_launcher.h"
#include "hub/interations_handler.h"
#include "hub/player_movement.h"

namespace deckhand {

void DeckhandHop::Awake() {
  TwoD_PlatformerMovement::Awake();
  playerMovement = gameObject().GetComponent<PlayerMovement>();
  if (!playerMovement) engine::Log::Error(gameObject().name + ": DeckhandHop finds no PlayerMovement; it never hops");
  if (engine::Collider2D* foot = footCollider.Get()) {
    int layer = foot->gameObject().layer;
    for (int other = 0; other < engine::LayerMask::kLayerCount; ++other) {
      // The rule holds for the pair of layers, not for this collider alone, so other objects on
      // the foot's layer are affected too. With the foot on layer 9 and only 8 as ground, 9
      // ignores the rest, itself included.
      if (!groundLayer.Contains(other)) engine::Physics2D::IgnoreLayerCollision(layer, other);
    }
  }
}

bool DeckhandHop::JumpHeld() const {
  PlayerMovement* walker = playerMovement.Get();
  if (!walker) return false;
  HookLauncher* launcher = walker->HookLauncher.Get();
  if (!launcher || launcher->launcherState() != HookLauncher::HookLauncherState::Idle) return false;
  if (engine::Input::GetKey("W")) return true;
  InterationsHandler* zones = walker->interactionsHandler.Get();
  // Either name being set counts as being at a station. With no zones handler, Space hops as W
  // does.
  bool atStation = zones && !(zones->standingZone.empty() && zones->lastInteraction.empty());
  return !atStation && engine::Input::GetKey("SPACE");
}

}  // namespace deckhand

using deckhand::DeckhandHop;
DECKHAND_REGISTER_COMPONENT(deckhand::DeckhandHop, deckhand::TwoD_PlatformerMovement,
                            engine::Setting("playerMovement", &DeckhandHop::playerMovement)
                                .Note("the walking on the same object, found when created")
                                .ReadOnly(),
                            engine::Setting("footCollider", &DeckhandHop::footCollider)
                                .Note("the solid collider the deckhand stands on; its layer meets only the ground"));
