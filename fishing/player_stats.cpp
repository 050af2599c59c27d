#include "fishing/player_stats.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace deckhand {
namespace {
engine::Handle<PlayerStats> instance;
}

PlayerStats* PlayerStats::Instance() { return instance.Get(); }

void PlayerStats::Awake() {
  if (instance && instance.Get() != this) {
    engine::World::Instance().Destroy(&gameObject());
    return;
  }
  instance = this;
  inGame = false;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
}

void PlayerStats::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::PlayerStats, engine::Component,
                            engine::Setting("inGame", &deckhand::PlayerStats::inGame));
