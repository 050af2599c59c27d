/*
 * Redraws the speed gauge each frame by moving anchors, so the parts follow the track's width
 * without pixel arithmetic. Both speeds are read from the knife in the world, turned into
 * fractions of the full scale, then written to the band's right anchor and the needle's two.
 * Without a knife the last drawing stays.
 */
#include "scaling/speed_meter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "scaling/knife_movement.h"

namespace deckhand {

void SpeedMeter::Update() {
  KnifeMovement* knife = engine::World::Instance().FindObjectOfType<KnifeMovement>();
  if (!knife) return;
  ratedSpeed = static_cast<float>(knife->knifeMaxSpeed);
  shownSpeed = knife->GetMouseSpeed();
  // The floor of 1 keeps the divisions below defined when the rated speed is 0. Rated 1000 with
  // fullScale 2 gives 2000: the band ends at 0.5, and a swipe of 1500 puts the needle at 0.75 in
  // fastColor.
  float full = std::max(1.0f, ratedSpeed * fullScale);
  if (engine::RectTransform* band = safeBand.Get()) {
    band->anchorMax = {std::clamp(ratedSpeed / full, 0.0f, 1.0f), band->anchorMax.y};
  }
  if (engine::RectTransform* n = needle.Get()) {
    float at = std::clamp(shownSpeed / full, 0.0f, 1.0f);
    // Both anchors get the same x, so the needle moves without stretching.
    n->anchorMin = {at, n->anchorMin.y};
    n->anchorMax = {at, n->anchorMax.y};
    if (auto* image = n->gameObject().GetComponent<engine::Image>()) {
      image->color = shownSpeed > ratedSpeed ? fastColor : safeColor;
    }
  }
}

}  // namespace deckhand

using deckhand::SpeedMeter;
DECKHAND_REGISTER_COMPONENT(deckhand::SpeedMeter, engine::Component,
                            engine::Setting("safeBand", &SpeedMeter::safeBand).Note("the safe part of the track"),
                            engine::Setting("needle", &SpeedMeter::needle).Note("marks the swipe speed"),
                            engine::Setting("fullScale", &SpeedMeter::fullScale)
                                .Note("the track's length, times the knife's rated speed, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("safeColor", &SpeedMeter::safeColor).Note("the needle within the band"),
                            engine::Setting("fastColor", &SpeedMeter::fastColor).Note("the needle past the band"),
                            engine::Setting("shownSpeed", &SpeedMeter::shownSpeed)
                                .Note("pixels a second, as the scales read it")
                                .ReadOnly(),
                            engine::Setting("ratedSpeed", &SpeedMeter::ratedSpeed).Note("the knife's").ReadOnly());
