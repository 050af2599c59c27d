/*
 * Sizes a picture so that it always covers its parent, refitting on start and after each frame's
 * updates so that a change in the parent's rect is followed.
 */
#include "ui/cover_parent.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace deckhand {

void CoverParent::Cover() {
  auto* own = GetComponent<engine::RectTransform>();
  const auto* image = GetComponent<engine::Image>();
  const engine::Transform* parent = transform().parent();
  const auto* frame = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!own || !image || !image->sprite || !frame) return;
  const float pw = image->sprite.rect.width, ph = image->sprite.rect.height;
  engine::Rect room = frame->rect();
  if (pw <= 0 || ph <= 0 || room.width <= 0 || room.height <= 0) return;
  float aspect = pw / ph;
  // Each side takes the larger of the parent's side and what the proportions need for the other. A
  // 1600x900 sprite in a 2000x900 parent gives 2000 x 1125: full width, 225 units of overflow in
  // height.
  engine::Vec2 size{std::max(room.width, room.height * aspect), std::max(room.height, room.width / aspect)};
  engine::Vec2 centre{0.5f, 0.5f};
  // Already fitted, so nothing is written on most frames.
  if (own->anchorMin == centre && own->anchorMax == centre && own->sizeDelta == size) return;
  own->anchorMin = centre;
  own->anchorMax = centre;
  own->sizeDelta = size;
  own->SetAnchoredPosition({0, 0});
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::CoverParent, engine::Component);
