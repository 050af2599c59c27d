/*
 * Projects the positions to screen pixels and adds them to the draw list as one line, with width
 * and colour blended by distance travelled. It takes two passes, because the blend needs the total
 * length, known only after the last point. Fewer than two positions add nothing to the list.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(LineRenderer, RendererComponent, Setting("positions", &LineRenderer::positions),
                            Setting("startWidth", &LineRenderer::startWidth),
                            Setting("endWidth", &LineRenderer::endWidth),
                            Setting("startColor", &LineRenderer::startColor),
                            Setting("endColor", &LineRenderer::endColor),
                            Setting("useWorldSpace", &LineRenderer::useWorldSpace));

// A negative count empties the line instead of wrapping round to a huge size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on '" + gameObject().name + "': position " + std::to_string(index) +
               " is outside 0.." + std::to_string(positionCount() - 1));
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::AppendTo(DrawList& list, const Camera& camera, int width, int height) const {
  if (positions.size() < 2) return;
  // Widths are in world units; this factor turns them into pixels.
  float ppu = camera.PixelsPerUnit(height);
  DrawLine& line = list.AddLine();  // its lists keep their capacity from frame to frame
  float total = 0;
  // The distance along the line is kept in `widths` until the total is known.
  for (size_t i = 0; i < positions.size(); ++i) {
    Vec3 p = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
    line.points.push_back(camera.WorldToScreen(p.xy(), width, height));
    // Reading back by i relies on the line's lists being empty when AddLine returns it.
    if (i > 0) total += Vec2::Distance(line.points[i], line.points[i - 1]);
    line.widths.push_back(total);
  }
  for (size_t i = 0; i < positions.size(); ++i) {
    // Points at 0, 30 and 120 pixels give t = 0, 0.25 and 1, so widths 2 to 6 make the middle one
    // 3 units. If all points coincide on screen, t goes by index, which avoids dividing by zero.
    float t = total > 0 ? line.widths[i] / total : static_cast<float>(i) / (positions.size() - 1);
    line.widths[i] = Lerp(startWidth, endWidth, t) * ppu;
    line.colors.push_back(Lerp(startColor, endColor, t));
  }
}

}  // namespace engine
