#pragma once
// Box2D only pairs fixtures when one of the bodies is dynamic. Trigger zones, though, must also
// notice kinematic bodies with solid shapes and moving static colliders (the player's kinematic
// body walking into a station zone, a static collider dragged through a trigger). Kinematic
// bodies made of triggers only run as dynamic ones in Box2D and need no help. This finder keeps
// the pairs where neither body is dynamic in Box2D and one side is a trigger: a pair is looked at
// again only when one of its colliders moved or changed in the step, and new pairs are found
// through Box2D's broad phase from the colliders that moved. A solid collider that moved is held
// against the few triggers it could pair with directly, while there are few.
#include <vector>

#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_records.h"

class b2World;
class b2Fixture;

namespace engine {

class SensorPairFinder {
 public:
  // Appends the trigger pairs without a dynamic body that touch after this step to `out`.
  void Update(b2World& world, const std::vector<ColliderRecord>& colliders, const std::vector<BodyRecord>& bodies,
              const LayerCollisionMatrix& matrix, std::vector<PairKey>& out);
  void RemoveCollider(int slot);
  void Clear();

 private:
  std::vector<PairKey> pairs_;  // sorted
  std::vector<PairKey> next_;
  // This step's triggers on bodies Box2D does not run as dynamic ones; up to kDirectTriggers of
  // them are checked directly rather than through the tree.
  static constexpr size_t kDirectTriggers = 32;
  std::vector<b2Fixture*> triggers_;
};

}  // namespace engine
