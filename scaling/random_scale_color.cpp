/*
 * Does its work once, in Start: it looks up the sprite renderer, draws the offsets and writes the
 * shifted colour back.
 */
#include "scaling/random_scale_color.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace deckhand {

void RandomScaleColor::Start() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (!sprite) return;
  engine::Color c = sprite->color;
  float range = colorVariationRange;
  float dr = engine::Random::Range(-range, range);
  float dg = engine::Random::Range(-range, range);
  float db = engine::Random::Range(-range, range);
  // Each channel is clamped on its own: with red at 0.95, an offset of 0.08 gives 1.0 rather than
  // 1.03, while the others keep their full shift.
  sprite->color = {std::clamp(c.r + dr, 0.0f, 1.0f), std::clamp(c.g + dg, 0.0f, 1.0f),
                   std::clamp(c.b + db, 0.0f, 1.0f), c.a};
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::RandomScaleColor, engine::Component,
                            engine::Setting("colorVariationRange", &deckhand::RandomScaleColor::colorVariationRange));
