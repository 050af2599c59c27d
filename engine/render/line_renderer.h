#pragma once
// A polyline through `positions` (world space, or the transform's local space when
// `useWorldSpace` is false), its width and colour blended from start to end along its length.
#include <vector>

#include "engine/render/renderer_component.h"

namespace engine {

class LineRenderer : public RendererComponent {
 public:
  std::vector<Vec3> positions;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);  // new points start at the origin
  // An index outside 0..positionCount-1 is logged and ignored (reads give the origin).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { positions = points; }
  void SetWidth(float width) { startWidth = endWidth = width; }

  void AppendTo(DrawList& list, const Camera& camera, int width, int height) const override;
};

}  // namespace engine
