#pragma once
// Queries against the physics world and its world-wide settings. Queries see colliders as of the
// last physics step (or SyncTransforms), plus colliders enabled since; set
// settings().autoSyncTransforms to have every query push moved transforms first.
//
// Layer masks default to every layer but "IgnoreRaycast". Trigger colliders are hit unless
// settings().queriesHitTriggers is false; a cast that starts inside a collider hits it at
// distance 0 unless settings().queriesStartInColliders is false.
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static PhysicsSettings& settings() { return PhysicsWorld::Instance().settings; }
  static Vec2 gravity() { return settings().gravity; }
  static void SetGravity(Vec2 g) { settings().gravity = g; }

  // The nearest hit along the ray (direction need not be unit length).
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  // Every collider the ray meets, nearest first, each once.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  // A circle swept along the direction; with distance 0 it reports what the circle overlaps.
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 LayerMask layerMask = LayerMask::DefaultRaycastLayers());

  static Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  // A box of `size` centred on `point`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask layerMask = LayerMask::DefaultRaycastLayers());

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
    PhysicsWorld::Instance().IgnoreLayerCollision(layerA, layerB, ignore);
  }
  static bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Instance().GetIgnoreLayerCollision(layerA, layerB);
  }
  static void SyncTransforms() { PhysicsWorld::Instance().SyncTransforms(); }
};

}  // namespace engine
