#pragma once
// A fish's health: every change of health plays the hit sound and flashes the fish's sprite; a
// fish at 0 or below leaves the water and a clone of its record is offered to the unscaled
// catch (a full catch refuses it and the fish is lost). Each change is also told to whoever
// listens to `struck` (the catch effects), with what came of it.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "fishing/health.h"
#include "fishing/items.h"

namespace deckhand {

class FishHealth : public Health {
 public:
  // What a change of health came to: the fish lives on, joined the catch, or died with no room
  // in the catch.
  enum class Strike { Hit, Caught, Lost };
  // Raised in the frame the change is seen, after the sound and before the fish is gone.
  static inline engine::Event<FishHealth&, Strike> struck;

  FishKindPtr FishItem;  // the kind; the catch gets clones
  std::int32_t previousHealth = 0;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Color flashColor{1, 0, 0, 1};
  float flashDuration = 0.1f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void die() override;

 private:
  engine::Routine Flash();
  bool caught_ = false;
};

}  // namespace deckhand
