#include "engine/physics/physics_2d.h"

#include <algorithm>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_bits.h"

namespace engine {
namespace {

// Box2D needs a finite segment; nothing in a scene lies this far out.
constexpr float kLongestCast = 1e5f;

PhysicsWorld& Ready() {
  PhysicsWorld& w = PhysicsWorld::Instance();
  if (w.settings.autoSyncTransforms) w.SyncTransforms();
  else w.FlushPending();
  return w;
}

b2Vec2 B2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D's own filter bits turn most fixtures down without a look at their collider; only the
// layers that share the top category bit need the collider's layer.
Collider2D* Accepted(const b2Fixture* f, LayerMask mask, std::uint16_t bits) {
  std::uint16_t category = f->GetFilterData().categoryBits;
  if ((category & bits) == 0) return nullptr;
  PhysicsWorld& w = PhysicsWorld::Instance();
  if (f->IsSensor() && !w.settings.queriesHitTriggers) return nullptr;
  Collider2D* c = w.ColliderOf(f);
  if (!c || (category == kSharedCategory && !mask.Contains(c->gameObject().layer))) return nullptr;
  return c;
}

void AddOnce(std::vector<Collider2D*>& list, Collider2D* c) {
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

bool Overlaps(const b2Shape& query, const b2Fixture* f) {
  b2Transform identity;
  identity.SetIdentity();
  const b2Shape* shape = f->GetShape();
  for (int child = 0; child < shape->GetChildCount(); ++child) {
    if (b2TestOverlap(&query, 0, shape, child, identity, f->GetBody()->GetTransform())) return true;
  }
  return false;
}

// Colliders overlapping a query shape (or holding a point, when `shape` is null): the first one
// met, or every one into `all`. A first-only query allocates nothing.
struct OverlapQuery : b2QueryCallback {
  LayerMask mask;
  std::uint16_t bits = 0;
  const b2Shape* shape = nullptr;
  b2Vec2 point{0, 0};
  Collider2D* first = nullptr;
  std::vector<Collider2D*>* all = nullptr;

  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = Accepted(f, mask, bits);
    if (!c) return true;
    if (shape ? !Overlaps(*shape, f) : !f->TestPoint(point)) return true;
    if (!all) {
      first = c;
      return false;
    }
    AddOnce(*all, c);
    return true;
  }
};

Collider2D* QueryPoint(Vec2 p, LayerMask mask, std::vector<Collider2D*>* all) {
  PhysicsWorld& w = Ready();
  OverlapQuery q;
  q.mask = mask;
  q.bits = CategoryMask(mask);
  if (q.bits == 0) return nullptr;
  q.point = B2(p);
  q.all = all;
  b2AABB box;
  box.lowerBound = q.point - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = q.point + b2Vec2(b2_epsilon, b2_epsilon);
  w.box2d().QueryAABB(&q, box);
  return q.first;
}

Collider2D* QueryShape(const b2Shape& shape, LayerMask mask, std::vector<Collider2D*>* all) {
  PhysicsWorld& w = Ready();
  OverlapQuery q;
  q.mask = mask;
  q.bits = CategoryMask(mask);
  if (q.bits == 0) return nullptr;
  q.shape = &shape;
  q.all = all;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  w.box2d().QueryAABB(&q, box);
  return q.first;
}

Collider2D* QueryCircle(Vec2 point, float radius, LayerMask mask, std::vector<Collider2D*>* all) {
  if (!(radius > 0)) return QueryPoint(point, mask, all);
  b2CircleShape circle;
  circle.m_p = B2(point);
  circle.m_radius = radius;
  return QueryShape(circle, mask, all);
}

Collider2D* QueryBox(Vec2 point, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>* all) {
  if (!(size.x > 0 && size.y > 0)) return nullptr;
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, B2(point), angle * kDegToRad);
  box.m_radius = 0;  // exact edges: no collision skin on a query
  return QueryShape(box, mask, all);
}

struct RayQuery : b2RayCastCallback {
  LayerMask mask;
  std::uint16_t bits = 0;
  float length = 0;
  bool all = false;
  RaycastHit2D best;
  std::vector<RaycastHit2D> hits;

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = Accepted(f, mask, bits);
    if (!c) return -1;  // as if it were not there
    return Report(c, point, normal, fraction);
  }
  float Report(Collider2D* c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    RaycastHit2D hit{c, V2(point), V2(normal), fraction * length, fraction};
    if (all) {
      hits.push_back(hit);
      return 1;
    }
    best = hit;
    return fraction;
  }
};

RaycastHit2D StartedInside(Collider2D* c, Vec2 origin, Vec2 direction) { return {c, origin, -direction, 0, 0}; }

// The nearest hit of a ray, walking Box2D's tree itself so that a fixture the mask turns down is
// never intersected (b2World::RayCast intersects every leaf first; one turned down changes
// nothing there either), and, when asked, looking for a collider holding the origin in the same
// walk rather than in a point query first. The tree hands a ray its leaves in the order it
// hands a box query its leaves, and a leaf whose box holds the origin is never culled however
// short the ray has been clipped, so the first collider met that holds the origin is the one the
// point query would have returned.
struct RayWalk {
  const b2BroadPhase* broadPhase = nullptr;
  RayQuery* ray = nullptr;
  bool startInside = false;
  b2Vec2 origin{0, 0};
  Collider2D* inside = nullptr;

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    Collider2D* c = Accepted(f, ray->mask, ray->bits);
    if (!c) return input.maxFraction;  // as if it were not there: the ray goes on as it was
    if (startInside && f->TestPoint(origin)) {
      inside = c;
      return 0;  // ends the walk
    }
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
    float fraction = out.fraction;
    b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return ray->Report(c, point, out.normal, fraction);
  }
};

float CastLength(float distance) { return std::min(std::max(distance, 0.0f), kLongestCast); }

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
  PhysicsWorld& w = Ready();
  Vec2 d = direction.Normalized();
  float length = CastLength(distance);
  bool casts = d != Vec2{} && length > 0;
  if (w.settings.queriesStartInColliders && !casts) {
    if (Collider2D* inside = QueryPoint(origin, layerMask, nullptr)) return StartedInside(inside, origin, d);
  }
  if (!casts) return {};
  RayQuery q;
  q.mask = layerMask;
  q.bits = CategoryMask(layerMask);
  if (q.bits == 0) return {};
  q.length = length;
  RayWalk walk;
  walk.broadPhase = &w.box2d().GetContactManager().m_broadPhase;
  walk.ray = &q;
  walk.startInside = w.settings.queriesStartInColliders;
  walk.origin = B2(origin);
  b2RayCastInput input;
  input.p1 = walk.origin;
  input.p2 = B2(origin + d * length);
  input.maxFraction = 1;
  walk.broadPhase->RayCast(&walk, input);
  if (walk.inside) return StartedInside(walk.inside, origin, d);
  return q.best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
  PhysicsWorld& w = Ready();
  Vec2 d = direction.Normalized();
  std::vector<RaycastHit2D> hits;
  if (w.settings.queriesStartInColliders) {
    std::vector<Collider2D*> inside;
    QueryPoint(origin, layerMask, &inside);
    for (Collider2D* c : inside) hits.push_back(StartedInside(c, origin, d));
  }
  float length = CastLength(distance);
  if (d != Vec2{} && length > 0) {
    RayQuery q;
    q.mask = layerMask;
    q.bits = CategoryMask(layerMask);
    q.length = length;
    q.all = true;
    w.box2d().RayCast(&q, B2(origin), B2(origin + d * length));
    hits.insert(hits.end(), q.hits.begin(), q.hits.end());
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  // A collider split into pieces is met once, where it is met first.
  std::vector<RaycastHit2D> once;
  for (const RaycastHit2D& h : hits) {
    if (std::none_of(once.begin(), once.end(), [&](const RaycastHit2D& o) { return o.collider == h.collider; })) {
      once.push_back(h);
    }
  }
  return once;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask) {
  if (!(radius > 0)) return Raycast(origin, direction, distance, layerMask);
  PhysicsWorld& w = Ready();
  Vec2 d = direction.Normalized();
  std::vector<Collider2D*> atStart;
  QueryCircle(origin, radius, layerMask, &atStart);
  if (w.settings.queriesStartInColliders && !atStart.empty()) return StartedInside(atStart.front(), origin, d);
  float length = CastLength(distance);
  if (d == Vec2{} || length <= 0) return {};

  struct Sweep : b2QueryCallback {
    LayerMask mask;
    std::uint16_t bits = 0;
    const std::vector<Collider2D*>* skip;
    b2CircleShape disc;
    b2Transform start;
    b2Vec2 translation;
    float length;
    RaycastHit2D best;
    float bestLambda = 2;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = Accepted(f, mask, bits);
      if (!c || std::find(skip->begin(), skip->end(), c) != skip->end()) return true;
      const b2Shape* shape = f->GetShape();
      for (int child = 0; child < shape->GetChildCount(); ++child) {
        b2ShapeCastInput in;
        in.proxyA.Set(shape, child);
        in.proxyB.Set(&disc, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB = start;
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda >= bestLambda) continue;
        bestLambda = out.lambda;
        b2Vec2 n = out.normal;
        if (b2Dot(n, translation) > 0) n = -n;  // towards the cast
        best = {c, V2(out.point), V2(n), out.lambda * length, out.lambda};
      }
      return true;
    }
  } sweep;
  sweep.mask = layerMask;
  sweep.bits = CategoryMask(layerMask);
  sweep.skip = &atStart;  // overlapping at the start but not to be reported as such
  sweep.disc.m_radius = radius;
  sweep.start = b2Transform(B2(origin), b2Rot(0));
  sweep.translation = B2(d * length);
  sweep.length = length;
  Vec2 end = origin + d * length;
  b2AABB box;
  box.lowerBound = b2Vec2(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
  box.upperBound = b2Vec2(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
  w.box2d().QueryAABB(&sweep, box);
  return sweep.best;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask layerMask) {
  return QueryCircle(point, radius, layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask) {
  std::vector<Collider2D*> all;
  QueryCircle(point, radius, layerMask, &all);
  return all;
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, LayerMask layerMask) {
  return QueryBox(point, size, angle, layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, LayerMask layerMask) {
  std::vector<Collider2D*> all;
  QueryBox(point, size, angle, layerMask, &all);
  return all;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layerMask) { return QueryPoint(point, layerMask, nullptr); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask layerMask) {
  std::vector<Collider2D*> all;
  QueryPoint(point, layerMask, &all);
  return all;
}

}  // namespace engine
