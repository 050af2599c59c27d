/*
 * Every frame, scales the sprite by one factor on both axes so that it covers the main camera's
 * view.
 */
#include "hub/backdrop_cover.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {

void BackdropCover::Start() {
  // Must be stored before LateUpdate first runs: the factor is applied to this scale, not the
  // current one, so it never compounds.
  ownScale_ = transform().localScale();
  LateUpdate();
}

void BackdropCover::LateUpdate() {
  const auto* sprite = GetComponent<engine::SpriteRenderer>();
  const engine::Camera* camera = engine::Camera::main();
  if (!sprite || !sprite->sprite || !camera) return;
  engine::Vec2 size = sprite->sprite.sizeInUnits();
  if (size.x <= 0 || size.y <= 0) return;
  float viewHeight = camera->orthographicSize * 2;
  float viewWidth = viewHeight * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // A 20 by 10 view over a 16 by 10 sprite at scale 1 gives max(1, 1.25, 1) = 1.25.
  float k = std::max({1.0f, viewWidth / (size.x * ownScale_.x), viewHeight / (size.y * ownScale_.y)});
  engine::Vec3 want{ownScale_.x * k, ownScale_.y * k, ownScale_.z};
  if (transform().localScale() != want) transform().SetLocalScale(want);
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::BackdropCover, engine::Component);
