#pragma once
// A trail behind a moving transform: while emitting, each frame's world position is recorded
// once the transform has moved `minVertexDistance` from the last point, and points older than
// `time` seconds of scaled time drop off. Drawn from the current position (width and colour at
// start) back to the oldest point (at end).
#include <deque>

#include "engine/render/renderer_component.h"

namespace engine {

class TrailRenderer : public RendererComponent {
 public:
  float time = 5;  // seconds a point lives
  float startWidth = 1;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 0.1f;
  bool emitting = true;

  // A bound on the points kept, so a long lifetime cannot grow without end.
  static constexpr size_t kMaxPoints = 4096;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const;  // oldest first; the origin when out of range

  void LateUpdate() override;
  void AppendTo(DrawList& list, const Camera& camera, int width, int height) const override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  void DropOld(double now);
  std::deque<Point> points_;
};

}  // namespace engine
