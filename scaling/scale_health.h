#pragma once
// One scale on a fish's scaling body. A knife contact (one entry of the knife into the scale's
// trigger) counts only after `enableColliderAfter` seconds of the scale's life and only when the
// knife's nearest point lies on the left of the scale's centre (or covers it). A contact faster
// than the knife's rated speed breaks the scale with chance `breakScaleChance` (one seeded draw
// in 0..1; none at or below the rated speed): a broken scale turns red, cracks (`crackSprite`
// over it, the scale tilted) and is final, and the first break of a run says why. Otherwise the
// knife's damage wears `durability` down; a scale that needs more strokes shows the ones it took
// (it pales), and at zero it comes off, adds its worth and flies off the fish.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {

class ScalingSceneManager;

class ScaleHealth : public engine::Component {
 public:
  std::int32_t durability = 1;   // the fish's scaleDurability, taken on start (run-time)
  bool isBroken = false;         // run-time
  engine::Handle<ScalingSceneManager> sceneManager;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  float enableColliderAfter = 1.2f;  // seconds
  double startTime = 0;
  float breakScaleChance = 0.4f;     // 0..1
  engine::Sprite crackSprite;        // drawn over a broken scale; none leaves it red only
  float wornPaleness = 0.9f;         // how far a worn scale pales towards white, 0..1

  // Said once a run, at the first scale a too-fast knife breaks.
  static void SayWhyBroken();

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool GetIsBroken() const { return isBroken; }
  void ApplyDamage(std::int32_t damage);
  void Despawn();

 private:
  void FlyOff();
  void LookBroken();
  void LookWorn();
  bool removed_ = false;
  std::int32_t startDurability_ = 0;
  std::optional<engine::Color> wornFrom_;  // its colour before the first stroke
};

}  // namespace deckhand
