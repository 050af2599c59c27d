/*
 * Records a transform's path as timed points and turns it into one screen-space line per drawn
 * frame. LateUpdate ages out old points and adds new ones; AppendTo only reads them, turning each
 * point's age into a width and a colour.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {

DECKHAND_REGISTER_COMPONENT(TrailRenderer, RendererComponent, Setting("time", &TrailRenderer::time),
                            Setting("startWidth", &TrailRenderer::startWidth),
                            Setting("endWidth", &TrailRenderer::endWidth),
                            Setting("startColor", &TrailRenderer::startColor),
                            Setting("endColor", &TrailRenderer::endColor),
                            Setting("minVertexDistance", &TrailRenderer::minVertexDistance),
                            Setting("emitting", &TrailRenderer::emitting));

Vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::DropOld(double now) {
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
}

size_t TrailRenderer::ExpectedPoints() const {
  // The default 5 seconds gives 300 + 2 = 302 points. A negative time counts as 0, and kMaxPoints
  // takes over above roughly 68 seconds.
  double frames = std::ceil(std::max(0.0f, time) * 60.0) + 2;
  return static_cast<size_t>(std::min(frames, static_cast<double>(kMaxPoints)));
}

void TrailRenderer::LateUpdate() {
  double now = Time::time();
  // Comes before the emitting check, so a trail that has stopped emitting still shrinks away.
  DropOld(now);
  if (!emitting) return;
  Vec3 p = transform().position();
  // The empty test must come first, since back() has no valid slot in an empty ring.
  if (points_.empty() || (p - points_.back().position).Length() >= minVertexDistance) {
    points_.Reserve(ExpectedPoints());
    points_.push_back({p, now});
    if (points_.size() > kMaxPoints) points_.pop_front();
  }
}

void TrailRenderer::AppendTo(DrawList& list, const Camera& camera, int width, int height) const {
  // Also keeps the age division below from dividing by zero.
  if (points_.empty() || time <= 0) return;
  double now = Time::time();
  float ppu = camera.PixelsPerUnit(height);
  DrawLine& line = list.AddLine();  // its lists keep their capacity from frame to frame
  const size_t most = points_.capacity() + 1;  // the recorded points and the head
  line.points.reserve(most);
  line.widths.reserve(most);
  line.colors.reserve(most);
  auto add = [&](Vec3 p, double born) {
    float age = static_cast<float>((now - born) / time);
    if (age > 1) return;
    age = age < 0 ? 0 : age;
    line.points.push_back(camera.WorldToScreen(p.xy(), width, height));
    line.widths.push_back(Lerp(startWidth, endWidth, age) * ppu);
    line.colors.push_back(Lerp(startColor, endColor, age));
  };
  // The head follows the transform between recorded points.
  if (emitting) add(transform().position(), now);
  // Newest to oldest, continuing from the head. The test decrements after comparing, so the
  // unsigned index stops at 0 without wrapping.
  for (size_t i = points_.size(); i-- > 0;) add(points_[i].position, points_[i].born);
  // A line needs two points, and how many survive the age test is known only now.
  if (line.points.size() < 2) list.DropLast();
}

}  // namespace engine
