#include "fishing/hook_trail_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "fishing/player_stats.h"

namespace deckhand {

// At creation, so the launcher can switch to the line in the hook's first frame.
void HookTrailManager::Awake() {
  trailRenderer = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
  lineRenderer = gameObject().GetComponentInChildren<engine::LineRenderer>(true);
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
    std::int32_t diveTime = stats && stats->currentRod ? stats->currentRod->maxDepthTime : 0;
    trail->time = static_cast<float>(bufferTime + diveTime);
  }
  engine::Transform* start = startpoint.Get();
  if (line && line->enabled() && start) {
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, start->position());
    line->SetPosition(1, hookPoint ? hookPoint->position() : transform().position());
  }
}

void HookTrailManager::enableRetractionLine(engine::Transform* newStartPoint) {
  if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
  if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
  startpoint = newStartPoint;
}

}  // namespace deckhand

using deckhand::HookTrailManager;
DECKHAND_REGISTER_COMPONENT(deckhand::HookTrailManager, engine::Component,
                            engine::Setting("trailRenderer", &HookTrailManager::trailRenderer),
                            engine::Setting("lineRenderer", &HookTrailManager::lineRenderer),
                            engine::Setting("width", &HookTrailManager::width),
                            engine::Setting("bufferTime", &HookTrailManager::bufferTime),
                            engine::Setting("hookPoint", &HookTrailManager::hookPoint),
                            engine::Setting("startpoint", &HookTrailManager::startpoint));
