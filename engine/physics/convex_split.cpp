/*
 * Cuts a polygon ring into convex pieces, written as index runs. The ring is first made
 * counter-clockwise, then cleaned, and only then tested, because the convexity and ear tests read
 * a positive cross product as an outward corner. A convex ring is fanned from corner 0; any other
 * goes through ear clipping.
 */
#include "engine/physics/convex_split.h"

#include <algorithm>

#include <box2d/b2_common.h>

namespace engine {
namespace {

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

float SignedArea(const std::vector<b2Vec2>& ring) {
  float twice = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) twice += b2Cross(ring[i], ring[(i + 1) % n]);
  return twice * 0.5f;
}

// Passes repeat until one removes nothing, since each removal gives the remaining corners new
// neighbours. The ring may end with two corners, which the caller must reject.
void DropDegenerateCorners(std::vector<b2Vec2>& ring) {
  const float minGap = b2_linearSlop;
  bool changed = true;
  while (changed && ring.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
      size_t n = ring.size();
      b2Vec2 prev = ring[(i + n - 1) % n], cur = ring[i], next = ring[(i + 1) % n];
      bool duplicate = b2Distance(prev, cur) < minGap;
      // A corner whose neighbours' line passes within the slop of it adds no area.
      float base = b2Distance(prev, next);
      // Cross divided by base is the distance of cur from the line through its neighbours; the
      // base test avoids dividing by zero.
      bool collinear = base > 0 && std::abs(Cross(prev, cur, next)) / base < minGap * 0.5f;
      if (duplicate || collinear) {
        ring.erase(ring.begin() + static_cast<long>(i));
        changed = true;
        // At i = 0 this wraps around, and the loop's ++i brings it back to 0, so the corner that
        // moved into the gap is examined next.
        --i;
      }
    }
  }
}

bool IsConvex(const std::vector<b2Vec2>& ring) {
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    if (Cross(ring[i], ring[(i + 1) % n], ring[(i + 2) % n]) < 0) return false;
  }
  return true;
}

bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Consecutive pieces share a corner, so no gap opens between them. With 10 corners and a maximum
// of 8, the first piece is 0 to 7 and the second is 0, 7, 8, 9.
void Fan(int count, std::vector<int>& pieces) {
  const int maxPiece = b2_maxPolygonVertices;
  for (int start = 1; start + 1 < count; start += maxPiece - 2) {
    int end = std::min(count - 1, start + maxPiece - 2);
    pieces.push_back(end - start + 2);
    pieces.push_back(0);
    for (int i = start; i <= end; ++i) pieces.push_back(i);
  }
}

bool ClipEars(const std::vector<b2Vec2>& ring, std::vector<int>& pieces) {
  std::vector<int> left(ring.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  // Each turn removes one corner or gives up, so the loop ends; left stays in ring order, keeping
  // the triangles counter-clockwise.
  while (left.size() > 3) {
    bool cut = false;
    for (size_t i = 0, n = left.size(); i < n; ++i) {
      int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      if (Cross(ring[a], ring[b], ring[c]) <= 0) continue;  // reflex corner
      bool blocked = false;
      for (int k : left) {
        if (k == a || k == b || k == c) continue;
        // Points on the triangle's border count as inside, so a corner that merely touches it
        // blocks the ear.
        if (InsideTriangle(ring[k], ring[a], ring[b], ring[c])) { blocked = true; break; }
      }
      if (blocked) continue;
      pieces.insert(pieces.end(), {3, a, b, c});
      left.erase(left.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) return false;
  }
  pieces.insert(pieces.end(), {3, left[0], left[1], left[2]});
  return true;
}

}  // namespace

bool SplitIntoConvex(std::vector<b2Vec2>& ring, std::vector<int>& pieces) {
  pieces.clear();
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  DropDegenerateCorners(ring);
  // Area is measured after cleaning, which may have removed corners; pieces is still empty on this
  // return.
  if (ring.size() < 3 || SignedArea(ring) < b2_linearSlop * b2_linearSlop) return false;
  if (IsConvex(ring)) {
    Fan(static_cast<int>(ring.size()), pieces);
    return true;
  }
  return ClipEars(ring, pieces);
}

}  // namespace engine
