// Bodies and colliders coming and going: the slots, the Box2D bodies and fixtures behind them,
// and the settings that take effect at the next step.
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/setting_codecs.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_bits.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum, such as one cast from a bad number; it gets a body
  // that stays put.
  return b2_staticBody;
}

}  // namespace

// --- bodies ---------------------------------------------------------------------------------

int PhysicsWorld::NewBody(Rigidbody2D* rb, Transform& transform) {
  // Without a rigid body the definition keeps Box2D's default type, static, which is what a lone
  // collider needs.
  b2BodyDef def;
  Vec3 p = transform.position();
  float degrees = transform.rotationZ();
  def.position.Set(p.x, p.y);
  def.angle = degrees * kDegToRad;
  if (rb) {
    // A kinematic body starts out kinematic even if all its colliders turn out to be triggers: it
    // has no fixtures yet, and Build marks the type for another look.
    def.type = ToBox2D(rb->bodyType);
    def.gravityScale = rb->gravityScale;
    def.linearDamping = rb->drag;
    def.angularDamping = rb->angularDrag;
    def.fixedRotation = rb->freezeRotation;
    // Recording the settings as applied keeps ApplyBodySettings from seeing them as changes. Mass
    // is not part of the definition, so massDirty below asks for it.
    rb->applied_ = rb->Wanted();
  }
  int slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  def.userData.pointer = static_cast<uintptr_t>(slot);
  // Taken only after the slot exists, since growing bodies_ may move every record.
  BodyRecord& rec = bodies_[static_cast<size_t>(slot)];
  rec = BodyRecord{};
  rec.body = world_->CreateBody(&def);
  rec.rigidbody = rb;
  rec.transform = &transform;
  rec.syncedPosition = p.xy();
  rec.syncedDegrees = degrees;
  rec.bodyPosition = rec.body->GetPosition();
  rec.bodyAngle = rec.body->GetAngle();
  rec.moved = true;
  rec.massDirty = rb != nullptr;
  return slot;
}

// Box2D frees the body's fixtures with it, so callers must first drop the fixture pointers held in
// collider records. The slot may go to the next new body at once.
void PhysicsWorld::DestroyBody(int slot) {
  BodyRecord& rec = bodies_[static_cast<size_t>(slot)];
  world_->DestroyBody(rec.body);
  rec = BodyRecord{};
  freeBodies_.push_back(slot);
}

// Does nothing for a body already added. Velocities set while there was no body are handed over
// here, the angular one turned from degrees into radians.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.slot_ >= 0) return;
  int slot = NewBody(&rb, rb.transform());
  b2Body* body = bodies_[static_cast<size_t>(slot)].body;
  rb.slot_ = slot;
  rb.body_ = body;
  body->SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.y));
  body->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
  // Colliders below now belong to this body rather than to one higher up (or to none).
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true)) {
    // A collider without a slot is not registered; AddCollider queues it when it is.
    if (c->slot_ >= 0) MarkPending(c->slot_);
  }
}

// Saves the velocities on the component, so that a later AddBody resumes with them, then cuts
// every link to the slot before freeing it.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb.slot_ < 0) return;
  int slot = rb.slot_;
  BodyRecord& rec = bodies_[static_cast<size_t>(slot)];
  b2Vec2 v = rec.body->GetLinearVelocity();
  rb.velocity_ = {v.x, v.y};
  rb.angularVelocity_ = rec.body->GetAngularVelocity() / kDegToRad;
  // Its colliders wait for a new home, or for their own removal when they go too. The body's
  // destruction takes their fixtures.
  for (int c = rec.firstCollider; c >= 0;) {
    ColliderRecord& cr = colliders_[static_cast<size_t>(c)];
    int next = cr.nextInBody;
    cr.fixtures.clear();
    // With no body recorded, a later Detach returns early instead of touching the destroyed body.
    cr.body = -1;
    cr.nextInBody = -1;
    MarkPending(c);
    c = next;
  }
  // Moves name their body by slot; one left behind would act on whichever body takes the slot
  // next.
  moves_.erase(std::remove_if(moves_.begin(), moves_.end(), [slot](const Move& m) { return m.body == slot; }),
               moves_.end());
  rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;
  DestroyBody(slot);
  rb.slot_ = -1;
  rb.body_ = nullptr;
}

// Compares the wanted settings with those last applied and passes on only the differences. Type
// and mass are just marked here, for ApplyBodyType and ApplyMass to carry out.
void PhysicsWorld::ApplyBodySettings(BodyRecord& rec) {
  Rigidbody2D& rb = *rec.rigidbody;
  Rigidbody2D::Applied want = rb.Wanted();
  Rigidbody2D::Applied& had = rb.applied_;
  b2Body* body = rec.body;
  if (want.bodyType != had.bodyType) rec.typeDirty = true;
  bool sensorBody = RunsAsSensorBody(rec);
  // A sensor body must keep zero gravity and damping. Values skipped here are not lost:
  // ApplyBodyType sets all three from the component when the body stops being one.
  if (want.gravityScale != had.gravityScale && !sensorBody) {
    body->SetGravityScale(want.gravityScale);
    // Box2D does not simulate a sleeping body, so it would hang in place under its new gravity.
    body->SetAwake(true);
  }
  if (want.drag != had.drag && !sensorBody) body->SetLinearDamping(want.drag);
  if (want.angularDrag != had.angularDrag && !sensorBody) body->SetAngularDamping(want.angularDrag);
  if (want.freezeRotation != had.freezeRotation) {
    // Box2D recomputes the mass from the shapes' density here, which overwrites the body's own
    // mass.
    body->SetFixedRotation(want.freezeRotation);
    rec.massDirty = true;
  }
  if (want.mass != had.mass) rec.massDirty = true;
  had = want;
}

// Goes by the sensor flags stored at build time, not the live isTrigger. Colliders without
// fixtures don't count: two triggers and an empty shape give true, one solid collider gives false,
// and so does a body with no fixtures at all.
bool PhysicsWorld::RunsAsSensorBody(const BodyRecord& rec) const {
  if (!rec.rigidbody || rec.rigidbody->bodyType != RigidbodyType2D::Kinematic) return false;
  bool any = false;
  for (int c = rec.firstCollider; c >= 0; c = colliders_[static_cast<size_t>(c)].nextInBody) {
    const ColliderRecord& cr = colliders_[static_cast<size_t>(c)];
    if (cr.fixtures.empty()) continue;
    if (!cr.sensor) return false;
    any = true;
  }
  return any;
}

void PhysicsWorld::ApplyBodyType(BodyRecord& rec) {
  rec.typeDirty = false;
  if (!rec.rigidbody) return;
  bool sensorBody = RunsAsSensorBody(rec);
  b2BodyType type = sensorBody ? b2_dynamicBody : ToBox2D(rec.rigidbody->bodyType);
  b2Body* body = rec.body;
  if (body->GetType() != type) {
    body->SetType(type);
    rec.moved = true;  // who finds its trigger pairs changes with the type
    // SetType also resets the mass data from the shapes.
    rec.massDirty = true;
  }
  const Rigidbody2D& rb = *rec.rigidbody;
  body->SetGravityScale(sensorBody ? 0.0f : rb.gravityScale);
  body->SetLinearDamping(sensorBody ? 0.0f : rb.drag);
  body->SetAngularDamping(sensorBody ? 0.0f : rb.angularDrag);
}

// Only a kinematic body's Box2D type depends on its colliders; the other types map directly.
void PhysicsWorld::MarkTypeDirty(int bodySlot) {
  BodyRecord& b = bodies_[static_cast<size_t>(bodySlot)];
  if (b.rigidbody && b.rigidbody->bodyType == RigidbodyType2D::Kinematic) b.typeDirty = true;
}

void PhysicsWorld::ApplyMass(BodyRecord& rec) {
  rec.massDirty = false;
  if (!rec.rigidbody || rec.rigidbody->bodyType != RigidbodyType2D::Dynamic) return;
  // Box2D derives mass from density; the body's own mass wins, spread as the shapes say.
  rec.body->ResetMassData();
  b2MassData md;
  rec.body->GetMassData(&md);
  // Box2D reads a mass of zero or less as 1, so the floor keeps such a body light instead.
  float mass = std::max(rec.rigidbody->mass, 1e-4f);
  if (md.mass > 0) {
    // Inertia grows in step with mass. A 2 by 1 box at density 1 has mass 2 and inertia about
    // 0.83; with a wanted mass of 6 both triple, giving about 2.5.
    md.I *= mass / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  rec.body->SetMassData(&md);
}

void PhysicsWorld::Teleport(BodyRecord& rec, Vec3 position, float degrees) {
  rec.syncedPosition = position.xy();
  rec.syncedDegrees = degrees;
  rec.body->SetTransform(b2Vec2(position.x, position.y), degrees * kDegToRad);
  if (rec.body->GetType() != b2_staticBody) {
    rec.body->SetAwake(true);
  } else {
    // Bodies resting against a moved static one must look at it again.
    for (b2ContactEdge* e = rec.body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  }
  rec.bodyPosition = rec.body->GetPosition();
  rec.bodyAngle = rec.body->GetAngle();
  // Makes SensorPairFinder test this body's pairs again instead of carrying them over.
  rec.moved = true;
}

// Reads the pose from the transform, so callers write the transform first.
void PhysicsWorld::TeleportBody(Rigidbody2D& rb) {
  if (rb.slot_ < 0) return;
  BodyRecord& rec = bodies_[static_cast<size_t>(rb.slot_)];
  Teleport(rec, rb.transform().position(), rb.transform().rotationZ());
}

// Keeps one entry per body: MovePosition and MoveRotation in the same step share it, and a
// repeated call only replaces the target stored on the component.
void PhysicsWorld::QueueMove(Rigidbody2D& rb) {
  if (rb.slot_ < 0) return;
  for (const Move& m : moves_) {
    if (m.body == rb.slot_) return;
  }
  moves_.push_back({rb.slot_, b2Vec2(0, 0), 0});
}

// --- colliders ------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.slot_ >= 0) return;
  int slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<int>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderRecord& rec = colliders_[static_cast<size_t>(slot)];
  // The generation outlives the reset so that stale queue entries can be told apart. If slot 5 is
  // queued at generation 2, removed and reused, pending_ holds {5, 2} and {5, 3}, and only the
  // second matches the record.
  std::uint32_t generation = rec.generation;
  rec = ColliderRecord{};
  rec.generation = generation;
  rec.collider = &c;
  rec.layer = c.gameObject().layer;
  c.slot_ = slot;
  // Built at the next sync or query: the rigid body it belongs to may be enabled right after it.
  MarkPending(slot);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  int slot = c.slot_;
  if (slot < 0) return;
  Detach(slot);
  ColliderRecord& rec = colliders_[static_cast<size_t>(slot)];
  rec.collider = nullptr;
  rec.generation++;
  rec.pending = false;
  freeColliders_.push_back(slot);
  c.slot_ = -1;
  // The finder's pairs hold slot numbers, which must not pass to the slot's next user.
  finder_.RemoveCollider(slot);
  // Leaving is not a step event: whoever had heard the enter hears the exit now, while both
  // objects still exist.
  std::vector<TouchingPair> pairs;
  tracker_.RemoveCollider(slot, pairs);
  if (pairs.empty()) return;
  std::vector<Collider2D*> others;
  others.reserve(pairs.size());
  for (const TouchingPair& p : pairs) {
    int other = PairLow(p.key) == slot ? PairHigh(p.key) : PairLow(p.key);
    others.push_back(colliders_[static_cast<size_t>(other)].collider);
  }
  // Comes last because handlers may change the world; by now the collider is fully unregistered
  // and the pairs are local copies.
  dispatcher_.DeliverLeave(c, slot, pairs, others);
}

// The flag limits a slot to one live queue entry, however many causes ask for it.
void PhysicsWorld::MarkPending(int slot) {
  ColliderRecord& rec = colliders_[static_cast<size_t>(slot)];
  if (rec.pending) return;
  rec.pending = true;
  pending_.push_back({slot, rec.generation});
}

void PhysicsWorld::DestroyFixtures(ColliderRecord& rec) {
  if (rec.body < 0) return;
  BodyRecord& b = bodies_[static_cast<size_t>(rec.body)];
  for (b2Fixture* f : rec.fixtures) b.body->DestroyFixture(f);
  if (!rec.fixtures.empty() && b.rigidbody) {
    // Destroying a fixture makes Box2D recompute the mass from density, so the body's own mass
    // must be applied again.
    b.massDirty = true;
    MarkTypeDirty(rec.body);
  }
  rec.fixtures.clear();
}

void PhysicsWorld::Detach(int slot) {
  ColliderRecord& rec = colliders_[static_cast<size_t>(slot)];
  if (rec.body < 0) return;
  DestroyFixtures(rec);
  BodyRecord& b = bodies_[static_cast<size_t>(rec.body)];
  // Walks the links rather than the records, so the head needs no special case. In the chain 7, 4,
  // 2, removing 4 writes 2 into the link held by 7.
  for (int* link = &b.firstCollider; *link >= 0; link = &colliders_[static_cast<size_t>(*link)].nextInBody) {
    if (*link == slot) {
      *link = rec.nextInBody;
      break;
    }
  }
  // On a shared body the type is looked at again, since losing its one solid collider can leave
  // only triggers.
  if (rec.ownsBody) DestroyBody(rec.body);
  else MarkTypeDirty(rec.body);
  rec.body = -1;
  rec.nextInBody = -1;
  rec.ownsBody = false;
}

// Also moves a collider to a new home: Detach first clears the old one, and does nothing if there
// is none.
void PhysicsWorld::Attach(int slot) {
  Detach(slot);
  Collider2D& c = *colliders_[static_cast<size_t>(slot)].collider;
  Rigidbody2D* rb = c.attachedRigidbody();
  int body = rb ? rb->slot_ : NewBody(nullptr, c.transform());
  ColliderRecord& rec = colliders_[static_cast<size_t>(slot)];
  rec.ownsBody = rb == nullptr;
  rec.body = body;
  BodyRecord& b = bodies_[static_cast<size_t>(body)];
  rec.nextInBody = b.firstCollider;
  b.firstCollider = slot;
  rec.onBodyTransform = b.transform == &c.transform();
  rec.pending = false;
  Build(slot);
}

// Replaces the fixtures with ones made from the current settings. The collider must already be
// attached to a body.
void PhysicsWorld::Build(int slot) {
  ColliderRecord& rec = colliders_[static_cast<size_t>(slot)];
  Collider2D& c = *rec.collider;
  DestroyFixtures(rec);
  BodyRecord& b = bodies_[static_cast<size_t>(rec.body)];
  const Transform& t = c.transform();
  ShapeFrame frame = ShapeFrame::For(t, b.transform);
  shapes_.Clear();
  c.AppendShapes(frame, shapes_);
  b2FixtureDef def;
  def.isSensor = c.isTrigger;
  // Equal density makes mass follow area; ApplyMass then scales the total to the body's mass.
  def.density = 1;
  def.friction = 0.4f;
  // Shifted by one so that zero can mean a fixture without a collider; SlotOf in the pair finder
  // subtracts it again.
  def.userData.pointer = static_cast<uintptr_t>(slot + 1);
  def.filter.categoryBits = LayerCategory(c.gameObject().layer);
  // Box2D copies the shape into the fixture, so shapes_ can be reused for the next collider.
  shapes_.ForEach([&](const b2Shape& shape) {
    def.shape = &shape;
    rec.fixtures.push_back(b.body->CreateFixture(&def));
  });
  if (shapes_.empty() && !rec.reportedEmpty) {
    Log::Warning(c.TypeName() + " on '" + ObjectPathOf(&c.gameObject()) +
                 "' has no usable shape (too small, or its points make no area); it touches nothing");
  }
  // Warns once per spell of emptiness: a usable build clears the flag, and a later empty one warns
  // again.
  rec.reportedEmpty = shapes_.empty();
  Vec3 s = t.lossyScale();
  rec.builtScale = {s.x, s.y};
  rec.builtRelative = frame.colliderToSpace;
  rec.builtParent = t.parent();
  rec.layer = c.gameObject().layer;
  rec.sensor = c.isTrigger;
  c.RememberShape();
  rec.moved = true;
  if (b.rigidbody) b.massDirty = true;
  MarkTypeDirty(rec.body);
}

}  // namespace engine
