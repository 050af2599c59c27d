#pragma once
// What the hook draws: a trail behind it while it dives, long-lived enough to show the whole
// dive, and a straight line from the firing point to the hook while it comes back.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"

namespace deckhand {

class HookTrailManager : public engine::Component {
 public:
  engine::Handle<engine::TrailRenderer> trailRenderer;  // found among the hook's children
  engine::Handle<engine::LineRenderer> lineRenderer;    // found among the hook's children
  float width = 0.3f;
  std::int32_t bufferTime = 3;                   // seconds added to the rod's dive time for the trail's lifetime
  engine::Handle<engine::Transform> hookPoint;   // the line's end on the hook
  engine::Handle<engine::Transform> startpoint;  // the line's start, once the return begins

  void Awake() override;
  void Update() override;

  // The return begins: no trail, the line from `newStartPoint` to the hook.
  void enableRetractionLine(engine::Transform* newStartPoint);
};

}  // namespace deckhand
