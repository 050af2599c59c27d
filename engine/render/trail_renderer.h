#pragma once
// A trail behind a moving transform: while emitting, each frame's world position is recorded
// once the transform has moved `minVertexDistance` from the last point, and points older than
// `time` seconds of scaled time drop off. Drawn from the current position (width and colour at
// start) back to the oldest point (at end).
#include <algorithm>
#include <vector>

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
  // Oldest first, in a ring that keeps its storage: a trail in steady flow (points added at the
  // head as fast as they age out at the tail) allocates nothing.
  class PointRing {
   public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }
    const Point& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    const Point& front() const { return (*this)[0]; }
    const Point& back() const { return (*this)[count_ - 1]; }
    void pop_front() {
      head_ = (head_ + 1) % slots_.size();
      --count_;
    }
    size_t capacity() const { return slots_.size(); }
    void Reserve(size_t n) {
      if (n > slots_.size()) Grow(n);
    }
    void push_back(const Point& p) {
      if (count_ == slots_.size()) Grow(std::max<size_t>(16, 2 * slots_.size()));
      slots_[(head_ + count_) % slots_.size()] = p;
      ++count_;
    }

   private:
    void Grow(size_t to) {
      std::vector<Point> bigger;
      bigger.reserve(to);
      for (size_t i = 0; i < count_; ++i) bigger.push_back((*this)[i]);
      bigger.resize(bigger.capacity());
      slots_.swap(bigger);
      head_ = 0;
    }
    std::vector<Point> slots_;
    size_t head_ = 0, count_ = 0;
  };
  void DropOld(double now);
  // Room for the points of a whole lifetime at 60 frames a second (one point a frame at most),
  // kept from the first point on, so the ring and the drawn line do not grow in flight.
  size_t ExpectedPoints() const;
  PointRing points_;
};

}  // namespace engine
