/*
 * Keeps a list of renderer components and, on each draw, appends the enabled ones in sorted order
 * to the draw list. The component pointers are not owned, so each must be removed before it is
 * destroyed.
 */
#include "engine/render/world_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"

namespace engine {

void WorldRenderer::Add(RendererComponent* c) {
  if (std::find(components_.begin(), components_.end(), c) == components_.end()) components_.push_back(c);
}

void WorldRenderer::Remove(RendererComponent* c) {
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

void WorldRenderer::AppendTo(DrawList& list, int w, int h) {
  Camera* camera = Camera::main();
  if (!camera) return;
  list.clearColor = camera->backgroundColor;
  // Sorts a copy whose storage is reused, leaving the registration order alone.
  sorted_.assign(components_.begin(), components_.end());
  std::sort(sorted_.begin(), sorted_.end(), [](const RendererComponent* a, const RendererComponent* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable, so ties need an explicit order.
    return a->creationOrder() < b->creationOrder();
  });
  for (const RendererComponent* c : sorted_) {
    if (c->isActiveAndEnabled()) c->AppendTo(list, *camera, w, h);
  }
}

}  // namespace engine
