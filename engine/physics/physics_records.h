#pragma once
// What the physics world keeps for each body and collider, in flat arrays indexed by slot. Slots
// are stable while their owner lives and are reused afterwards (a collider slot's generation
// changes on reuse), so contact bookkeeping can hold plain integers.
#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct BodyRecord {
  b2Body* body = nullptr;  // null: a free slot
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of one collider that has no rigid body
  Transform* transform = nullptr;
  // The transform as last seen, to tell when game code moved it.
  Vec2 syncedPosition;
  float syncedDegrees = 0;
  // The body's pose after the last sync, to tell when the simulation moved it.
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;
  int firstCollider = -1;  // list through ColliderRecord::nextInBody
  bool moved = false;  // in this step: pairs without a dynamic body need a fresh look
  bool massDirty = false;
  bool typeDirty = false;  // its colliders changed: a kinematic body may switch how Box2D runs it
};

struct ColliderRecord {
  Collider2D* collider = nullptr;  // null: a free slot
  std::uint32_t generation = 0;
  int body = -1;  // -1 until attached
  int nextInBody = -1;
  bool ownsBody = false;
  bool pending = false;  // waits to be attached and built
  bool moved = false;
  bool onBodyTransform = false;  // sits on the body's own transform
  bool sensor = false;           // built as a trigger
  bool reportedEmpty = false;
  int layer = 0;
  Vec2 builtScale;
  b2Transform builtRelative;
  const Transform* builtParent = nullptr;
  std::vector<b2Fixture*> fixtures;
};

// Pair keys: both collider slots (lower first) and whether the pair is a trigger pair.
using PairKey = std::uint64_t;

inline PairKey MakePairKey(int a, int b, bool trigger) {
  auto lo = static_cast<std::uint64_t>(a < b ? a : b), hi = static_cast<std::uint64_t>(a < b ? b : a);
  return lo << 33 | hi << 1 | (trigger ? 1u : 0u);
}
inline int PairLow(PairKey k) { return static_cast<int>(k >> 33); }
inline int PairHigh(PairKey k) { return static_cast<int>((k >> 1) & 0xffffffffu); }
inline bool PairIsTrigger(PairKey k) { return (k & 1u) != 0; }

}  // namespace engine
