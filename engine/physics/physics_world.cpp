/*
 * Keeps Box2D and the game's transforms in step, using body and collider records addressed by
 * slot. A step pushes game-side changes in, turns queued moves into velocities, runs Box2D, copies
 * poses back and then turns touching pairs into events. The records remember what was last synced,
 * so each pass acts on differences alone. The moved flags gathered on the way tell the sensor pair
 * finder which pairs to judge again, so they have to last until contacts are collected.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_bits.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// User data holds the slot plus one, so slot 0 is stored as 1 and a fixture with no user data (0)
// reads as -1.
int SlotOf(const b2Fixture* f) { return static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer) - 1; }

// A child collider's pose in its body, recomputed from world poses, wobbles in the last bits
// while the body moves; only a real change rebuilds its shapes.
bool SameRelativePose(const b2Transform& a, const b2Transform& b) {
  // Rotations are compared by sine and cosine, so angles a full turn apart count as equal. 1e-5 is
  // roughly 0.0006 degrees.
  constexpr float kPosition = 1e-4f, kRotation = 1e-5f;
  return std::abs(a.p.x - b.p.x) <= kPosition && std::abs(a.p.y - b.p.y) <= kPosition &&
         std::abs(a.q.s - b.q.s) <= kRotation && std::abs(a.q.c - b.q.c) <= kRotation;
}

}  // namespace

// The layer collision matrix, asked by Box2D when it pairs two fixtures.
class LayerContactFilter : public b2ContactFilter {
 public:
  LayerContactFilter(const std::vector<ColliderRecord>& colliders, const LayerCollisionMatrix& matrix)
      : colliders_(colliders), matrix_(matrix) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    int sa = SlotOf(a), sb = SlotOf(b);
    // A fixture without a slot has no layer record, so Box2D's own category and mask rule decides.
    if (sa < 0 || sb < 0) return b2ContactFilter::ShouldCollide(a, b);
    return matrix_.Collide(colliders_[static_cast<size_t>(sa)].layer, colliders_[static_cast<size_t>(sb)].layer);
  }

 private:
  const std::vector<ColliderRecord>& colliders_;
  const LayerCollisionMatrix& matrix_;
};

PhysicsWorld& PhysicsWorld::Instance() {
  // Never destroyed: components may still unregister during process exit.
  static PhysicsWorld* instance = new PhysicsWorld();
  return *instance;
}

// The filter is built before colliders_ and matrix_, which are declared after it, so its
// constructor may bind references to them but must not read them.
PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<LayerContactFilter>(colliders_, matrix_)) { CreateWorld(); }

// Defined here because the unique_ptr members need the complete b2World and LayerContactFilter
// types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::CreateWorld() {
  world_ = std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y));
  // Box2D keeps just this pointer. The filter therefore has to outlive the world, and it is reused
  // when a reset builds a new one.
  world_->SetContactFilter(filter_.get());
  appliedGravity_ = settings.gravity;
}

void PhysicsWorld::OnWorldReset() {
  // The components are gone by now (their OnDisable unregistered them); start clean.
  settings = PhysicsSettings{};
  matrix_.Reset();
  tracker_.Clear();
  finder_.Clear();
  events_.clear();
  pending_.clear();
  moves_.clear();
  bodies_.clear();
  freeBodies_.clear();
  colliders_.clear();
  freeColliders_.clear();
  // Destroying the world frees every body and fixture, so the records with raw pointers to them go
  // too. The settings are restored earlier because CreateWorld reads the gravity.
  world_.reset();
  CreateWorld();
}

// --- sync -----------------------------------------------------------------------------------

void PhysicsWorld::FlushPending() {
  if (pending_.empty()) return;
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending p = pending_[i];
    ColliderRecord& rec = colliders_[static_cast<size_t>(p.slot)];
    // An entry can be stale: queued for slot 3 at generation 5, it must not attach the collider
    // that holds slot 3 at generation 6. One already attached is no longer pending and is skipped
    // as well.
    if (!rec.collider || rec.generation != p.generation || !rec.pending) continue;
    Attach(p.slot);
  }
  pending_.clear();
}

void PhysicsWorld::SyncBodies() {
  for (BodyRecord& rec : bodies_) {
    if (!rec.body) continue;
    if (rec.rigidbody && !(rec.rigidbody->Wanted() == rec.rigidbody->applied_)) ApplyBodySettings(rec);
    Vec3 p = rec.transform->position();
    float degrees = rec.transform->rotationZ();
    // Exact comparison works because WriteBack stores the values read back from the transform, so
    // the simulation's own movement is not taken for a teleport. A change in z alone is ignored.
    if (p.x != rec.syncedPosition.x || p.y != rec.syncedPosition.y || degrees != rec.syncedDegrees) {
      Teleport(rec, p, degrees);
    }
  }
}

void PhysicsWorld::SyncColliders() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& rec = colliders_[i];
    if (!rec.collider || rec.pending || rec.body < 0) continue;
    Collider2D& c = *rec.collider;
    const Transform& t = c.transform();
    int slot = static_cast<int>(i);
    if (t.parent() != rec.builtParent) {
      Attach(slot);  // moved in the hierarchy: the body it belongs to may have changed
      continue;
    }
    bool rebuild = c.ShapeChanged();
    Vec3 s = t.lossyScale();
    if (s.x != rec.builtScale.x || s.y != rec.builtScale.y) rebuild = true;
    // A collider on the body's own transform cannot shift relative to it, so the pose comparison
    // is left to those on other transforms.
    if (!rebuild && !rec.onBodyTransform) {
      const Transform* space = bodies_[static_cast<size_t>(rec.body)].transform;
      rebuild = !SameRelativePose(ShapeFrame::For(t, space).colliderToSpace, rec.builtRelative);
    }
    if (rebuild) Build(slot);
    int layer = c.gameObject().layer;
    if (layer != rec.layer) {
      // LayerContactFilter reads the layer from the record, so changing the fixture's category
      // bits alone would not change what it collides with.
      rec.layer = layer;
      for (b2Fixture* f : rec.fixtures) {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = LayerCategory(layer);
        f->SetFilterData(filter);  // refilters its contacts too
      }
      // The finder carries a pair over unchecked when neither side moved; this makes it apply the
      // layer matrix again.
      rec.moved = true;
    }
  }
}

void PhysicsWorld::SyncTransforms() {
  FlushPending();
  if (settings.gravity != appliedGravity_) {
    appliedGravity_ = settings.gravity;
    world_->SetGravity(b2Vec2(appliedGravity_.x, appliedGravity_.y));
    // Sleeping bodies are not integrated, so without a wake-up they would hang where they are
    // under the new gravity.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
  }
  SyncBodies();
  SyncColliders();
  // Type and mass wait for both passes, so a body with several changed colliders is updated once,
  // from their final state.
  for (BodyRecord& rec : bodies_) {
    if (rec.body && rec.typeDirty) ApplyBodyType(rec);
    if (rec.body && rec.massDirty) ApplyMass(rec);
  }
}

// --- step -----------------------------------------------------------------------------------

void PhysicsWorld::PrepareMoves(float dt) {
  for (Move& m : moves_) {
    BodyRecord& rec = bodies_[static_cast<size_t>(m.body)];
    Rigidbody2D& rb = *rec.rigidbody;
    b2Body* body = rec.body;
    m.savedVelocity = body->GetLinearVelocity();
    m.savedAngularVelocity = body->GetAngularVelocity();
    if (rb.hasMoveTarget_) {
      // The speed that covers the gap in one step: from x = 1 to x = 1.5 with dt 0.02 it is 25,
      // and 25 * 0.02 = 0.5. dt must not be zero.
      body->SetLinearVelocity((1.0f / dt) * (b2Vec2(rb.moveTarget_.x, rb.moveTarget_.y) - body->GetPosition()));
    }
    // The difference is not wrapped: from 350 to 10 degrees it asks for -340, not +20.
    if (rb.hasRotationTarget_) body->SetAngularVelocity((rb.rotationTarget_ * kDegToRad - body->GetAngle()) / dt);
    // Setting a zero velocity does not wake a body, and a sleeping one would be left out of the
    // step.
    body->SetAwake(true);
  }
}

void PhysicsWorld::FinishMoves() {
  for (const Move& m : moves_) {
    BodyRecord& rec = bodies_[static_cast<size_t>(m.body)];
    Rigidbody2D& rb = *rec.rigidbody;
    b2Body* body = rec.body;
    // The velocities that carried the body to its target last for this step alone.
    body->SetLinearVelocity(m.savedVelocity);
    body->SetAngularVelocity(m.savedAngularVelocity);
    // Box2D caps a step's travel; a kinematic body still ends where it was sent.
    if (rb.bodyType == RigidbodyType2D::Kinematic && rb.hasMoveTarget_) {
      b2Vec2 target(rb.moveTarget_.x, rb.moveTarget_.y);
      // An arrival within Box2D's linear slop is close enough to leave alone. The test above uses
      // the component's bodyType, so it also covers kinematic bodies that Box2D runs as dynamic.
      if (b2DistanceSquared(target, body->GetPosition()) > b2_linearSlop * b2_linearSlop) {
        body->SetTransform(target, body->GetAngle());
      }
    }
    rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;
  }
  moves_.clear();
}

// Runs after FinishMoves, so a kinematic body's corrected position is the one written.
void PhysicsWorld::WriteBack() {
  for (BodyRecord& rec : bodies_) {
    if (!rec.body || !rec.rigidbody) continue;
    b2Body* body = rec.body;
    if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    b2Vec2 p = body->GetPosition();
    float a = body->GetAngle();
    bool moved = p != rec.bodyPosition;
    bool turned = a != rec.bodyAngle;
    if (!moved && !turned) continue;
    rec.bodyPosition = p;
    rec.bodyAngle = a;
    Transform& t = *rec.transform;
    if (moved) t.SetPosition({p.x, p.y, t.position().z});
    if (turned) {
      float parentDegrees = t.parent() ? t.parent()->rotationZ() : 0.0f;
      Vec3 e = t.localEulerAngles();
      // The body's angle is in world space, the transform's is local: a body at 90 degrees under a
      // parent at 30 gets 60.
      t.SetLocalEulerAngles({e.x, e.y, a / kDegToRad - parentDegrees});
    }
    // Read back: what the transform holds is what the next sync compares against.
    rec.syncedPosition = t.position().xy();
    rec.syncedDegrees = t.rotationZ();
    rec.moved = true;
  }
}

void PhysicsWorld::CollectContacts() {
  tracker_.MakeRoom(colliders_.size(), events_);
  std::vector<PairKey>& next = tracker_.Next();
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    int a = SlotOf(fa), b = SlotOf(fb);
    if (a < 0 || b < 0) continue;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    // Box2D updates touching before it moves the bodies; a trigger is judged where they ended up,
    // as the finder judges the pairs it keeps.
    bool touching = trigger ? b2TestOverlap(fa->GetShape(), contact->GetChildIndexA(), fb->GetShape(),
                                            contact->GetChildIndexB(), fa->GetBody()->GetTransform(),
                                            fb->GetBody()->GetTransform())
                            : contact->IsTouching();
    // Slots 5 and 2 give the same key as 2 and 5, so fixture order does not matter. Colliders with
    // several fixtures or child shapes can add a key more than once.
    if (touching) next.push_back(MakePairKey(a, b, trigger));
  }
  finder_.Update(*world_, colliders_, bodies_, matrix_, next);
  tracker_.Advance(events_);
  for (ContactEvent& e : events_) {
    // Slots become pointers before the dispatch, since a handler may remove a collider and free
    // its slot.
    e.low = colliders_[static_cast<size_t>(PairLow(e.key))].collider;
    e.high = colliders_[static_cast<size_t>(PairHigh(e.key))].collider;
  }
}

void PhysicsWorld::ClearMoved() {
  for (BodyRecord& rec : bodies_) rec.moved = false;
  for (ColliderRecord& rec : colliders_) rec.moved = false;
}

void PhysicsWorld::PhysicsStep(float fixedDelta) {
  SyncTransforms();
  PrepareMoves(fixedDelta);
  world_->Step(fixedDelta, settings.velocityIterations, settings.positionIterations);
  FinishMoves();
  WriteBack();
  CollectContacts();
  // Flags are cleared before handlers run: one that calls IgnoreLayerCollision marks colliders as
  // moved, and the next step needs those marks.
  ClearMoved();
  dispatcher_.Dispatch(events_);
}

// --- misc -----------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!matrix_.Ignore(layerA, layerB, ignore)) {
    Log::Warning("Physics2D.IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(layerA) + " and " +
                 std::to_string(layerB));
    return;
  }
  // Refilter makes Box2D reconsider its own contacts, while the moved flag does the same for the
  // pairs the finder keeps.
  for (ColliderRecord& rec : colliders_) {
    for (b2Fixture* f : rec.fixtures) f->Refilter();
    rec.moved = true;
  }
}

// Answers from the tracked pairs, not from where the shapes are now.
bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  if (a.slot_ < 0 || b.slot_ < 0) return false;
  return tracker_.IsTouching(a.slot_, b.slot_);
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) const {
  int slot = fixture ? SlotOf(fixture) : -1;
  if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return nullptr;
  return colliders_[static_cast<size_t>(slot)].collider;
}

// The system is registered by address, which stays valid because the instance is never destroyed.
void InstallPhysics() { World::Instance().AddSystem(&PhysicsWorld::Instance()); }

}  // namespace engine
