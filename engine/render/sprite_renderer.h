#pragma once
// Draws a sprite at its transform: the sprite's pixels per unit and the transform's lossy scale
// give the size (a negative scale mirrors, and so does a half turn about y, children included),
// the sprite's pivot sits on the position, and the transform's z rotation turns it. Disabling the
// component hides it.
#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public RendererComponent {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // World-space size of the drawn sprite (before rotation), zero without a sprite.
  Vec2 size() const;

  void AppendTo(DrawList& list, const Camera& camera, int width, int height) const override;
};

}  // namespace engine
