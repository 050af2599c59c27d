#include "engine/physics/sensor_pair_finder.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace engine {
namespace {

int SlotOf(const b2Fixture* f) { return static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer) - 1; }

struct Finder : b2QueryCallback {
  const std::vector<ColliderRecord>* colliders;
  const std::vector<BodyRecord>* bodies;
  const LayerCollisionMatrix* matrix;
  std::vector<PairKey>* out;
  int slot = -1;
  const b2Fixture* fixture = nullptr;

  bool Moved(int s) const {
    const ColliderRecord& r = (*colliders)[static_cast<size_t>(s)];
    return r.moved || r.body < 0 || (*bodies)[static_cast<size_t>(r.body)].moved;
  }

  bool ReportFixture(b2Fixture* other) override {
    int otherSlot = SlotOf(other);
    if (otherSlot < 0 || otherSlot == slot) return true;
    const b2Body* mine = fixture->GetBody();
    const b2Body* theirs = other->GetBody();
    if (mine == theirs || theirs->GetType() == b2_dynamicBody) return true;  // dynamic: Box2D's own pair
    if (mine->GetType() == b2_staticBody && theirs->GetType() == b2_staticBody) return true;
    if (!fixture->IsSensor() && !other->IsSensor()) return true;
    // When both moved, the lower slot's look covers the pair.
    if (otherSlot < slot && Moved(otherSlot)) return true;
    const ColliderRecord& a = (*colliders)[static_cast<size_t>(slot)];
    const ColliderRecord& b = (*colliders)[static_cast<size_t>(otherSlot)];
    if (!matrix->Collide(a.layer, b.layer)) return true;
    const b2Shape* sa = fixture->GetShape();
    const b2Shape* sb = other->GetShape();
    for (int ca = 0; ca < sa->GetChildCount(); ++ca) {
      for (int cb = 0; cb < sb->GetChildCount(); ++cb) {
        if (b2TestOverlap(sa, ca, sb, cb, mine->GetTransform(), theirs->GetTransform())) {
          out->push_back(MakePairKey(slot, otherSlot, true));
          return true;
        }
      }
    }
    return true;
  }
};

// Whether some child box of one fixture comes within a margin of some child box of the other:
// like the tree's fattened boxes, the margin keeps shapes that only just touch.
bool NearAny(const b2Fixture& a, const b2Fixture& b) {
  const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
  for (int ca = 0; ca < a.GetShape()->GetChildCount(); ++ca) {
    b2AABB box = a.GetAABB(ca);
    box.lowerBound -= margin;
    box.upperBound += margin;
    for (int cb = 0; cb < b.GetShape()->GetChildCount(); ++cb) {
      if (b2TestOverlap(box, b.GetAABB(cb))) return true;
    }
  }
  return false;
}

}  // namespace

void SensorPairFinder::Update(b2World& world, const std::vector<ColliderRecord>& colliders,
                              const std::vector<BodyRecord>& bodies, const LayerCollisionMatrix& matrix,
                              std::vector<PairKey>& out) {
  Finder finder;
  finder.colliders = &colliders;
  finder.bodies = &bodies;
  finder.matrix = &matrix;
  finder.out = &next_;
  next_.clear();
  // Pairs where nothing moved still touch.
  for (PairKey key : pairs_) {
    if (!finder.Moved(PairLow(key)) && !finder.Moved(PairHigh(key))) next_.push_back(key);
  }
  // A static collider's only partners here are kinematic bodies with solid shapes; without any,
  // moving static colliders (fish without a body, say) need no look.
  bool anyKinematic = false;
  for (const BodyRecord& b : bodies) {
    if (b.body && b.body->GetType() == b2_kinematicBody && b.body->GetFixtureList()) {
      anyKinematic = true;
      break;
    }
  }
  // A solid collider's only partners here are triggers on bodies Box2D does not run as dynamic
  // ones. While those are few, a solid collider that moved is held against each of them rather
  // than looked up in the tree, where a school of fish would hand it every solid neighbour.
  triggers_.clear();
  for (const ColliderRecord& r : colliders) {
    if (!r.collider || r.body < 0) continue;
    if (bodies[static_cast<size_t>(r.body)].body->GetType() == b2_dynamicBody) continue;
    for (b2Fixture* f : r.fixtures) {
      if (f->IsSensor()) triggers_.push_back(f);
    }
  }
  bool direct = triggers_.size() <= kDirectTriggers;
  for (size_t s = 0; s < colliders.size(); ++s) {
    const ColliderRecord& r = colliders[s];
    if (!r.collider || r.body < 0 || r.fixtures.empty() || !finder.Moved(static_cast<int>(s))) continue;
    b2BodyType type = bodies[static_cast<size_t>(r.body)].body->GetType();
    if (type == b2_dynamicBody || (type == b2_staticBody && !anyKinematic)) continue;
    finder.slot = static_cast<int>(s);
    for (const b2Fixture* f : r.fixtures) {
      finder.fixture = f;
      if (direct && !f->IsSensor()) {
        for (b2Fixture* trigger : triggers_) {
          if (NearAny(*f, *trigger)) finder.ReportFixture(trigger);
        }
        continue;
      }
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) world.QueryAABB(&finder, f->GetAABB(child));
    }
  }
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  pairs_.swap(next_);
  out.insert(out.end(), pairs_.begin(), pairs_.end());
}

void SensorPairFinder::RemoveCollider(int slot) {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [slot](PairKey k) { return PairLow(k) == slot || PairHigh(k) == slot; }),
               pairs_.end());
}

void SensorPairFinder::Clear() {
  pairs_.clear();
  next_.clear();
  triggers_.clear();
}

}  // namespace engine
