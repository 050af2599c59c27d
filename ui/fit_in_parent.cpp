/*
 * Each frame compares the object's rect with its parent's and, when the fitting scale has changed,
 * writes it to both axes.
 */
#include "ui/fit_in_parent.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace deckhand {

float FitInParent::FitScale() const {
  const auto* own = GetComponent<engine::RectTransform>();
  const engine::Transform* parent = transform().parent();
  const auto* frame = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!own || !frame) return 1;
  engine::Rect group = own->rect(), room = frame->rect();
  if (group.width <= 0 || group.height <= 0) return 1;
  // A group of 1200 by 800 in a 900 by 900 parent gives min(0.75, 1.125) = 0.75; a parent of
  // negative size is held at 0.
  return std::clamp(std::min(room.width / group.width, room.height / group.height), 0.0f, 1.0f);
}

void FitInParent::Fit() {
  float s = FitScale();
  if (transform().localScale().x != s || transform().localScale().y != s) transform().SetLocalScale({s, s, 1});
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::FitInParent, engine::Component);
