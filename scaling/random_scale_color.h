#pragma once
// Gives a scale a slightly different tint when it starts: three seeded offsets (red, green, blue,
// in that order), each in -colorVariationRange..+colorVariationRange, added to its sprite's
// colour and clamped to 0..1; alpha kept. Nothing happens without a sprite renderer.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {

class RandomScaleColor : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  float colorVariationRange = 0.1f;  // 0..1 per channel

  void Start() override;
};

}  // namespace deckhand
