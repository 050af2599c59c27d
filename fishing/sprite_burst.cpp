/*
 * Plays a short burst: each Update adds game time to the age, turns it into a share of the
 * lifetime from 0 to 1, and Apply sets scale, height and alpha from that share. Apply works from
 * the values noted at the start, not from the last frame's, so nothing drifts. The start position
 * is taken at the first Update after Awake or Restart, so the object must be placed before then.
 */
#include "fishing/sprite_burst.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {
namespace {

// Quick at first, slow at the end: 0 gives 0, 0.5 gives 0.75, 1 gives 1.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

void SpriteBurst::Awake() {
  baseScale_ = transform().localScale();
  // Found once: a burst's frames must not build the list again.
  for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    // The two lists grow in step: Apply pairs a sprite with its alpha by index.
    sprites_.emplace_back(sprite);
    baseAlpha_.push_back(sprite->color.a);
  }
  // Sets the starting size before the first Update; the position is left alone, as placed_ is
  // still false.
  Apply(0);
}

void SpriteBurst::Update() {
  // Whoever made the burst places it after making it; it rises from there.
  if (!placed_) {
    startPosition_ = transform().position();
    placed_ = true;
  }
  age += engine::Time::deltaTime();
  // A lifetime of 0 or less counts as already over, which also avoids dividing by zero.
  float t = lifetime > 0 ? std::min(age / lifetime, 1.0f) : 1.0f;
  Apply(t);
  if (t < 1) return;
  if (reuse) gameObject().SetActive(false);
  else engine::World::Instance().Destroy(&gameObject());
}

void SpriteBurst::Restart() {
  // Does not activate the object: after an end with reuse set, the caller must do that too, or no
  // Update follows.
  age = 0;
  placed_ = false;
  transform().SetLocalScale(baseScale_);
  Apply(0);
}

void SpriteBurst::Apply(float t) {
  float grown = startScale + (endScale - startScale) * EaseOut(t);
  transform().SetLocalScale(baseScale_ * grown);
  if (placed_) transform().SetPosition(startPosition_ + engine::Vec3{0, rise * EaseOut(t), 0});
  // With fadeFrom 0.4, t = 0.7 gives 1 - 0.3 / 0.6 = 0.5. At fadeFrom 1 the divisor would be 0, so
  // the burst stays at full alpha.
  float fade = t <= fadeFrom || fadeFrom >= 1 ? 1.0f : 1 - (t - fadeFrom) / (1 - fadeFrom);
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    // A sprite destroyed meanwhile is skipped; its entry stays, so the indexes still match.
    if (engine::SpriteRenderer* sprite = sprites_[i].Get()) sprite->color.a = baseAlpha_[i] * fade;
  }
}

}  // namespace deckhand

using deckhand::SpriteBurst;
DECKHAND_REGISTER_COMPONENT(deckhand::SpriteBurst, engine::Component,
                            engine::Setting("lifetime", &SpriteBurst::lifetime)
                                .Note("seconds of game time before the burst goes, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("startScale", &SpriteBurst::startScale)
                                .Note("size at the start, times the template's scale, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("endScale", &SpriteBurst::endScale)
                                .Note("size at the end, times the template's scale, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("rise", &SpriteBurst::rise).Note("units risen over the lifetime"),
                            engine::Setting("fadeFrom", &SpriteBurst::fadeFrom)
                                .Note("share of the lifetime after which it fades out, 0 to 1")
                                .Check(engine::Between(0, 1)),
                            engine::Setting("age", &SpriteBurst::age).Note("seconds lived").ReadOnly());
