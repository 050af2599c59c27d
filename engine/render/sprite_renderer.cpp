#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(SpriteRenderer, RendererComponent, Setting("sprite", &SpriteRenderer::sprite),
                            Setting("color", &SpriteRenderer::color), Setting("flipX", &SpriteRenderer::flipX),
                            Setting("flipY", &SpriteRenderer::flipY));

Vec2 SpriteRenderer::size() const {
  if (!sprite) return {};
  Vec3 scale = transform().lossyScale();
  Vec2 units = sprite.sizeInUnits();
  return {units.x * std::fabs(scale.x), units.y * std::fabs(scale.y)};
}

void SpriteRenderer::AppendTo(DrawList& list, const Camera& camera, int width, int height) const {
  if (!sprite || color.a <= 0) return;
  Vec2 units = size();
  if (units.x <= 0 || units.y <= 0) return;
  float ppu = camera.PixelsPerUnit(height);
  Vec2 at = camera.WorldToScreen(transform().position().xy(), width, height);
  Vec2 px = units * ppu;
  Vec3 scale = transform().lossyScale();
  // A negative scale or a half turn about y (x) mirrors about the pivot, so the pivot moves to the
  // other side.
  bool mirrorX = (scale.x < 0) != transform().mirroredX(), mirrorY = (scale.y < 0) != transform().mirroredY();
  Vec2 pivot{mirrorX ? 1 - sprite.pivot.x : sprite.pivot.x, mirrorY ? 1 - sprite.pivot.y : sprite.pivot.y};
  DrawQuad q;
  q.screenRect = {at.x - pivot.x * px.x, at.y - (1 - pivot.y) * px.y, px.x, px.y};
  // Off-screen sprites cost nothing; the bounding circle allows for any rotation.
  float reach = px.x + px.y;
  if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > width || at.y - reach > height) return;
  q.color = color;
  q.sprite = sprite;
  q.pivot = pivot;
  q.rotationDeg = -transform().drawnRotationZ();  // world angles turn anticlockwise, the screen's clockwise
  q.flipX = flipX != mirrorX;
  q.flipY = flipY != mirrorY;
  list.Add(q);
}

}  // namespace engine
