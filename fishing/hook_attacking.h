#pragma once
// The hook's bite: a fish that enters the hook's trigger takes the hook's damage, at most once
// per cooldown. Entries within the cooldown are lost, not deferred; a returning hook bites
// nothing.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class HookAttacking : public engine::Component {
 public:
  std::int32_t damage = 0;
  std::string targetTag = "Fish";
  float attackCoolDown = 0.7f;
  float attacktimer = 0.7f;  // keeps falling below 0 while nothing is hit
  bool isRetracting = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace deckhand
