#pragma once
// Splits a simple polygon into convex pieces of at most b2_maxPolygonVertices corners, as Box2D's
// polygon shapes require: a convex ring is fanned, a concave one is cut into triangles by ear
// clipping. Near-duplicate and collinear corners are dropped first.
#include <vector>

#include <box2d/b2_math.h>

namespace engine {

// Cleans `ring` in place (counter-clockwise afterwards) and writes the pieces into `pieces` as
// [count, index...] runs into the cleaned ring. False when nothing with an area is left, or when
// the ring crosses itself so badly that no ear can be cut (the pieces found so far are kept).
bool SplitIntoConvex(std::vector<b2Vec2>& ring, std::vector<int>& pieces);

}  // namespace engine
