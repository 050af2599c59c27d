/*
 * Drops points that nearly coincide, then offsets each remaining point to both sides along its
 * joint normal and fills between neighbouring pairs. Output is appended, with indices counted from
 * the vertices already present, so several lines can share one batch. The kept-point list is a
 * member only to reuse its memory; each call starts it afresh.
 */
#include "engine/render/line_mesher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSamePoint = 0.01f;  // pixels
constexpr float kMinMiterCos = 0.35f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

void LineMesher::Build(const DrawLine& line, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  const auto& pts = line.points;
  kept_.clear();
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    // Measured from the last kept point, not the previous one, so many tiny steps still add up to
    // a kept point.
    if (kept_.empty() || Vec2::Distance(pts[kept_.back()], pts[i]) > kSamePoint) kept_.push_back(i);
  }
  if (kept_.size() < 2) return;
  // Widths and colours may be shorter than the points: the last one given carries on.
  auto widthAt = [&](int i) {
    if (line.widths.empty()) return 1.0f;
    return line.widths[std::min<size_t>(i, line.widths.size() - 1)];
  };
  auto colorAt = [&](int i) {
    if (line.colors.empty()) return Color::White();
    return line.colors[std::min<size_t>(i, line.colors.size() - 1)];
  };
  int base = static_cast<int>(vertices.size());
  int n = static_cast<int>(kept_.size());
  for (int k = 0; k < n; ++k) {
    int i = kept_[k];
    Vec2 p = pts[i];
    Vec2 in = k > 0 ? (p - pts[kept_[k - 1]]).Normalized() : Vec2{};
    Vec2 out = k + 1 < n ? (pts[kept_[k + 1]] - p).Normalized() : Vec2{};
    Vec2 tangent = (in + out).Normalized();
    if (tangent == Vec2{}) tangent = k > 0 ? in : out;  // a full turn back
    Vec2 normal{-tangent.y, tangent.x};
    Vec2 segment = k > 0 ? in : out;
    // The cosine of half the turn: a right angle gives 0.707, widening the offset 1.41 times so
    // both segments keep their width. The floor caps that at about 2.86 times.
    float cosHalf = std::max(kMinMiterCos, std::fabs(Vec2::Dot(normal, Vec2{-segment.y, segment.x})));
    float half = std::max(0.0f, widthAt(i)) * 0.5f / cosHalf;
    Color c = colorAt(i);
    SDL_Color sc{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    Vec2 a = p + normal * half, b = p - normal * half;
    vertices.push_back({{a.x, a.y}, sc, {0, 0}});
    vertices.push_back({{b.x, b.y}, sc, {0, 0}});
  }
  for (int k = 0; k + 1 < n; ++k) {
    int v = base + 2 * k;
    // The two triangles share the edge v+1 to v+2; from vertex 0 they are 0,1,2 and 1,3,2.
    indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
  }
}

}  // namespace engine
