#pragma once
// The 2D physics world on Box2D, one per process. Each fixed step, in this order:
//   1. transforms that game code moved are pushed to their bodies (a teleport), changed shapes
//      are rebuilt and changed body settings applied;
//   2. Box2D steps;
//   3. dynamic and kinematic bodies that moved write their pose back to their transforms;
//   4. the step's trigger enter / stay / exit and collision enter events go out to the
//      components of both objects.
//
// A kinematic Rigidbody2D whose colliders are all triggers runs in Box2D as a dynamic body
// without gravity or damping: sensors feel no impulses, so it moves exactly as a kinematic body
// would, and Box2D's broad phase pairs it with static and kinematic colliders, which Box2D 2.4
// never pairs with a kinematic body. Run as a kinematic body it would need the SensorPairFinder
// to query the tree for it after every move; as a dynamic one Box2D finds only its new pairs,
// incrementally, and reports all its sensor contacts. The finder covers the pairs left (solid
// kinematic bodies, such as the fish and the deckhand, and moving static colliders against
// triggers). Fixtures carry their layer as Box2D category bits (see layer_bits.h), so a query
// turns most fixtures down on the fixture alone.
// Events are never sent from inside a Box2D callback: the step records which pairs touch and the
// dispatch runs once Box2D is done, so a handler sees a consistent world and may change it.
//
// The program installs it with InstallPhysics(); until then colliders and queries work but
// nothing steps.
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/sensor_pair_finder.h"
#include "engine/physics/shape_list.h"

class b2World;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;

// World-wide settings, reset with the world.
struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = true;       // ray casts and overlaps report trigger colliders
  bool queriesStartInColliders = true;  // a ray that starts inside a collider hits it at once
  bool autoSyncTransforms = false;      // queries push moved transforms first (costs a pass)
  int velocityIterations = 8;
  int positionIterations = 3;
};

class PhysicsWorld : public EngineSystem {
 public:
  static PhysicsWorld& Instance();

  PhysicsSettings settings;

  void PhysicsStep(float fixedDelta) override;
  void OnWorldReset() override;

  // Pushes moved transforms, changed shapes and settings to Box2D now; the step does it itself.
  void SyncTransforms();
  // Attaches and builds the colliders enabled since the last sync; queries call it.
  void FlushPending();

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !matrix_.Collide(layerA, layerB); }
  const LayerCollisionMatrix& collisionMatrix() const { return matrix_; }

  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  b2World& box2d() { return *world_; }
  // The collider a fixture of this world belongs to; null for a foreign fixture.
  Collider2D* ColliderOf(const b2Fixture* fixture) const;

  // Called by the components.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void TeleportBody(Rigidbody2D& rb);
  void QueueMove(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);

  // Box2D bodies in use (one per rigid body, one per collider without one).
  int bodyCount() const { return static_cast<int>(bodies_.size() - freeBodies_.size()); }

 private:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void CreateWorld();
  int NewBody(Rigidbody2D* rb, Transform& transform);
  void DestroyBody(int slot);
  void ApplyBodySettings(BodyRecord& rec);
  void ApplyBodyType(BodyRecord& rec);
  bool RunsAsSensorBody(const BodyRecord& rec) const;
  void ApplyMass(BodyRecord& rec);
  void MarkTypeDirty(int bodySlot);
  void Teleport(BodyRecord& rec, Vec3 position, float degrees);
  void SyncBodies();
  void SyncColliders();

  void Attach(int slot);
  void Detach(int slot);
  void Build(int slot);
  void DestroyFixtures(ColliderRecord& rec);
  void MarkPending(int slot);

  void PrepareMoves(float dt);
  void FinishMoves();
  void WriteBack();
  void CollectContacts();
  void ClearMoved();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<class LayerContactFilter> filter_;
  std::vector<BodyRecord> bodies_;
  std::vector<int> freeBodies_;
  std::vector<ColliderRecord> colliders_;
  std::vector<int> freeColliders_;
  struct Pending {
    int slot;
    std::uint32_t generation;
  };
  std::vector<Pending> pending_;
  struct Move {
    int body;
    b2Vec2 savedVelocity;
    float savedAngularVelocity;
  };
  std::vector<Move> moves_;
  LayerCollisionMatrix matrix_;
  ContactTracker tracker_;
  SensorPairFinder finder_;
  ContactDispatcher dispatcher_{tracker_};
  std::vector<ContactEvent> events_;
  ShapeList shapes_;
  Vec2 appliedGravity_;
};

void InstallPhysics();

}  // namespace engine
