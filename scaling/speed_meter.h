#pragma once
// The knife's speed on the fish table, with its safe band: a track whose left part (`safeBand`,
// up to the knife's rated speed) is safe and whose right part breaks scales, and a needle at
// the swipe speed the scales read. The track's full length is `fullScale` times the rated speed.
// The needle takes `fastColor` past the band, `safeColor` inside it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace deckhand {

class SpeedMeter : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> safeBand;
  engine::Handle<engine::RectTransform> needle;
  float fullScale = 2;  // times the knife's rated speed
  engine::Color safeColor{0.36f, 0.8f, 0.55f, 1};
  engine::Color fastColor{0.93f, 0.3f, 0.24f, 1};
  float shownSpeed = 0;  // pixels a second, as the scales read it
  float ratedSpeed = 0;  // the knife's

  void Update() override;
};

}  // namespace deckhand
