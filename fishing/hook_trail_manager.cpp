/*
 * Feeds the configured width and lifetime to the hook's trail renderer every frame and stretches a
 * two-point line from a start transform to the hook. Awake looks up both renderers once, and
 * Update works with whichever of them were found. enableRetractionLine turns the trail off, the
 * line on and stores the start point; until one is stored, Update leaves the line's points alone.
 */
#include "fishing/hook_trail_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "fishing/player_stats.h"

namespace deckhand {

// At creation, so the launcher can switch to the line in the hook's first frame.
void HookTrailManager::Awake() {
  trailRenderer = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
  lineRenderer = gameObject().GetComponentInChildren<engine::LineRenderer>(true);
  // A hookPoint set in the scene data wins; the component's own transform is the fallback.
  if (!hookPoint) hookPoint = &transform();
}

void HookTrailManager::Update() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (line) {
    line->SetWidth(width);
    line->SetEnabled(true);
  }
  if (engine::TrailRenderer* trail = trailRenderer.Get()) {
    trail->startWidth = width;
    trail->endWidth = width;
    PlayerStats* stats = PlayerStats::Instance();
    // With no stats or no rod the dive counts as 0 and the trail lives for bufferTime alone. With
    // bufferTime 3 and a rod of maxDepthTime 3 it lives 6 seconds.
    std::int32_t diveTime = stats && stats->currentRod ? stats->currentRod->maxDepthTime : 0;
    trail->time = static_cast<float>(bufferTime + diveTime);
  }
  engine::Transform* start = startpoint.Get();
  if (line && line->enabled() && start) {
    // Indexes 0 and 1 are written below, so two points must exist first; a larger count is kept.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, start->position());
    line->SetPosition(1, hookPoint ? hookPoint->position() : transform().position());
  }
}

// Only stores the start; the two ends are placed by the next Update. A null start leaves the
// points where they were.
void HookTrailManager::enableRetractionLine(engine::Transform* newStartPoint) {
  if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
  if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
  startpoint = newStartPoint;
}

}  // namespace deckhand

using deckhand::HookTrailManager;
DECKHAND_REGISTER_COMPONENT(deckhand::HookTrailManager, engine::Component,
                            engine::Setting("trailRenderer", &HookTrailManager::trailRenderer)
                                .Note("found on start among the hook's children")
                                .ReadOnly(),
                            engine::Setting("lineRenderer", &HookTrailManager::lineRenderer)
                                .Note("found on start among the hook's children")
                                .ReadOnly(),
                            engine::Setting("width", &HookTrailManager::width)
                                .Note("trail and line width, world units, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("bufferTime", &HookTrailManager::bufferTime)
                                .Note("whole seconds added to the rod's dive time for the trail's life, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("hookPoint", &HookTrailManager::hookPoint).Note("the line's end on the hook"),
                            engine::Setting("startpoint", &HookTrailManager::startpoint)
                                .Note("the line's start, once the return begins")
                                .ReadOnly());
