// The boat hub's frame, headless: the real GameScene, update and physics on (the null renderer
// draws nothing), against a bare Box2D program doing the fishing water's own work.
//   BM_HubFrameOnDeck       the deckhand on the deck, the launcher idle, 20 fish.
//   BM_HubDive/N            a dive under way with N fish spawned by the deep spawner in its own
//                           box (the game's density): the hook steered among them, its trail,
//                           the customers, the animated deckhand, the HUD.
//   BM_BareHubDive/N        a bare b2World with the same static colliders, the same fish at the
//                           same places and a hook on the game's own path (recorded from the
//                           game's dive), each fish doing what a fish does each frame (a circle
//                           query for the hook until it has seen it, the ray cast ahead through
//                           the broad phase with the layer mask tested before the shape, as
//                           the game's ray does, its transform set) and one fixed step: the
//                           floor. Every school, large ones included, settles as long on both
//                           sides before timing.
// Both report allocs/frame, counted by the bench's own operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <variant>
#include <vector>

#include <box2d/box2d.h>

#include "game_world.h"
#include "hub_dive.h"
#include "tests/support/heap_counter.h"
#include "core/brawn_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "fishing/fish_movement.h"
#include "fishing/hook_launcher.h"
#include "fishing/object_spawner.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace {

using deckhand::HookLauncher;
using State = HookLauncher::HookLauncherState;

using bench::Hub;
using bench::kFrame;
using bench::SettleFrames;
using bench::StartDive;
using bench::Steer;

void BM_HubFrameOnDeck(benchmark::State& state) {
  Hub(20);
  engine::World& world = engine::World::Instance();
  // Half a minute on deck first: every text the deck shows drawn once, its storage kept.
  for (int i = 0; i < 1800; ++i) world.Frame(kFrame);
  long before = heap_counter::allocations.load();
  for (auto _ : state) world.Frame(kFrame);
  state.counters["allocs/frame"] =
      static_cast<double>(heap_counter::allocations.load() - before) / static_cast<double>(state.iterations());
  bench::EndGameWorld();
}
BENCHMARK(BM_HubFrameOnDeck)->Unit(benchmark::kMicrosecond);

void BM_HubDive(benchmark::State& state) {
  int fish = static_cast<int>(state.range(0));
  HookLauncher* launcher = Hub(fish);
  StartDive(launcher, fish);
  engine::World& world = engine::World::Instance();
  long frame = 0;
  // Settle caches and pools first: steady state is what is measured.
  for (int i = 0, n = SettleFrames(fish, 120); i < n; ++i) {
    Steer(frame++);
    world.Frame(kFrame);
  }
  long before = heap_counter::allocations.load();
  for (auto _ : state) {
    Steer(frame++);
    world.Frame(kFrame);
  }
  state.counters["allocs/frame"] =
      static_cast<double>(heap_counter::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["diving"] = launcher->launcherState() == State::Firing ? 1 : 0;
  state.counters["fish"] = static_cast<double>(world.FindObjectsOfType<deckhand::FishMovement>().size());
  bench::EndGameWorld();
}

// --- the bare side --------------------------------------------------------------------------

using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

struct BareStatic {
  b2Vec2 position;
  float angle;
  std::vector<Shape> shapes;
  std::uint16_t category;
};

struct BareFish {
  b2Vec2 position;
  float degrees;
  float radius;
  std::uint16_t category;
  float speed, rotationSpeed, interval, timer, hookDistance, obstacleDistance;
  std::uint16_t hookMask, obstacleMask;
  b2Vec2 direction;
  b2Body* body = nullptr;
  b2Body* hook = nullptr;  // once seen
};

struct BareWater {
  std::vector<BareStatic> statics;
  std::vector<BareFish> fish;
  b2Vec2 hookPosition;
  float hookRadius = 0.3f;
  std::vector<b2Vec2> hookPath;  // the game's hook, frame by frame from the snapshot on
};

std::uint16_t Bits(std::uint32_t mask) { return static_cast<std::uint16_t>(mask & 0xffffu); }
std::uint16_t Category(int layer) { return static_cast<std::uint16_t>(layer >= 0 && layer < 16 ? 1u << layer : 0u); }

// Reads the same water out of the real hub: its static colliders, its fish and their settings.
BareWater SnapshotHub(int fishCount) {
  HookLauncher* launcher = Hub(fishCount);
  StartDive(launcher, fishCount);
  BareWater water;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Instance();
  for (b2Body* b = physics.box2d().GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_staticBody) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      engine::Collider2D* c = physics.ColliderOf(f);
      BareStatic s{b->GetPosition(), b->GetAngle(), {}, Category(c ? c->gameObject().layer : 0)};
      const b2Shape* shape = f->GetShape();
      switch (shape->GetType()) {
        case b2Shape::e_circle: s.shapes.emplace_back(*static_cast<const b2CircleShape*>(shape)); break;
        case b2Shape::e_polygon: s.shapes.emplace_back(*static_cast<const b2PolygonShape*>(shape)); break;
        case b2Shape::e_edge: s.shapes.emplace_back(*static_cast<const b2EdgeShape*>(shape)); break;
        case b2Shape::e_chain: {
          const auto* chain = static_cast<const b2ChainShape*>(shape);
          for (int i = 0; i < chain->GetChildCount(); ++i) {
            b2EdgeShape edge;
            chain->GetChildEdge(&edge, i);
            s.shapes.emplace_back(edge);
          }
          break;
        }
        default: break;
      }
      water.statics.push_back(std::move(s));
    }
  }
  for (auto* m : engine::World::Instance().FindObjectsOfType<deckhand::FishMovement>()) {
    auto* circle = m->gameObject().GetComponent<engine::Collider2D>();
    engine::Vec3 p = m->transform().position();
    BareFish f{};
    f.position = b2Vec2(p.x, p.y);
    f.degrees = m->transform().rotationZ();
    f.radius = circle ? std::max(circle->bounds().size().x / 2, 0.1f) : 0.5f;
    f.category = Category(m->gameObject().layer);
    f.speed = m->moveSpeed;
    f.rotationSpeed = m->rotationSpeed;
    f.interval = m->directionIntervalTime;
    f.timer = m->directionIntervalTimer;
    f.hookDistance = m->hookAvoidanceDistance;
    f.obstacleDistance = m->obstacleAvoidanceDistance;
    f.hookMask = Bits(m->hookLayer.value);
    f.obstacleMask = Bits(m->obstacleLayer.value);
    f.direction = b2Vec2(m->moveDirection.x, m->moveDirection.y);
    water.fish.push_back(f);
  }
  if (engine::GameObject* hook = launcher->currnetHook.Get()) {
    engine::Vec3 p = hook->transform().position();
    water.hookPosition = b2Vec2(p.x, p.y);
  } else {
    water.hookPosition = b2Vec2(11.4f, -20);
  }
  // The hook's path as the game steers it through the settling and the timed frames (looped
  // past its end); the bare fish meet the hook where the game's fish do.
  engine::World& world = engine::World::Instance();
  const int recorded = SettleFrames(fishCount, 120) + SettleFrames(fishCount, 240);
  for (long frame = 0; frame < recorded; ++frame) {
    Steer(frame);
    world.Frame(kFrame);
    engine::GameObject* hook = launcher->currnetHook.Get();
    engine::Vec3 p = hook ? hook->transform().position() : engine::Vec3{water.hookPosition.x, water.hookPosition.y, 0};
    water.hookPath.push_back(b2Vec2(p.x, p.y));
  }
  bench::EndGameWorld();
  return water;
}

struct HookSeen : b2QueryCallback {
  b2CircleShape disc;
  std::uint16_t mask = 0;
  b2Body* found = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if ((f->GetFilterData().categoryBits & mask) == 0) return true;
    b2Transform identity;
    identity.SetIdentity();
    if (!b2TestOverlap(&disc, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) return true;
    found = f->GetBody();
    return false;
  }
};

// The nearest hit along a ray through the broad phase: a leaf whose layer the mask leaves out is
// passed over before its shape is intersected, as the game's ray cast does.
struct Ahead {
  const b2BroadPhase* broadPhase = nullptr;
  std::uint16_t mask = 0;
  bool hit = false;
  b2Vec2 normal{0, 0};
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    if ((f->GetFilterData().categoryBits & mask) == 0) return input.maxFraction;
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
    hit = true;
    normal = out.normal;
    return out.fraction;
  }
};

float MoveTowardsDegrees(float current, float target, float maxDelta) {
  float delta = std::remainder(target - current, 360.0f);
  if (std::abs(delta) <= maxDelta) return current + delta;
  return current + (delta > 0 ? maxDelta : -maxDelta);
}

void BM_BareHubDive(benchmark::State& state) {
  BareWater water = SnapshotHub(static_cast<int>(state.range(0)));
  b2World world(b2Vec2(0, -9.81f));
  for (const BareStatic& s : water.statics) {
    b2BodyDef def;
    def.position = s.position;
    def.angle = s.angle;
    b2Body* body = world.CreateBody(&def);
    for (const Shape& shape : s.shapes) {
      b2FixtureDef fd;
      fd.shape = std::visit([](const auto& v) -> const b2Shape* { return &v; }, shape);
      fd.filter.categoryBits = s.category;
      body->CreateFixture(&fd);
    }
  }
  for (BareFish& f : water.fish) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = f.position;
    def.angle = f.degrees * b2_pi / 180;
    f.body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = f.radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    fd.filter.categoryBits = f.category;
    f.body->CreateFixture(&fd);
  }
  b2BodyDef hookDef;
  hookDef.type = b2_dynamicBody;
  hookDef.gravityScale = 0;
  hookDef.position = water.hookPosition;
  b2Body* hook = world.CreateBody(&hookDef);
  b2CircleShape tip;
  tip.m_radius = water.hookRadius;
  b2FixtureDef tipDef;
  tipDef.shape = &tip;
  tipDef.isSensor = true;
  tipDef.density = 1;
  tipDef.filter.categoryBits = Category(6);
  hook->CreateFixture(&tipDef);

  unsigned seed = 12345;
  auto draw = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  double accumulator = 0;
  long frame = 0;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  auto step = [&] {
    if (!water.hookPath.empty()) {
      hook->SetTransform(water.hookPath[static_cast<size_t>(frame) % water.hookPath.size()], 0);
    }
    for (BareFish& f : water.fish) {
      f.timer += kFrame;
      if (f.timer >= f.interval) {
        float a = draw() * 2 * b2_pi;
        f.direction = b2Vec2(std::cos(a), std::sin(a));
        f.timer = 0;
      }
      b2Vec2 here = f.body->GetPosition();
      if (!f.hook) {
        HookSeen q;
        q.disc.m_p = here;
        q.disc.m_radius = f.hookDistance;
        q.mask = f.hookMask;
        b2AABB box;
        box.lowerBound = here - b2Vec2(f.hookDistance, f.hookDistance);
        box.upperBound = here + b2Vec2(f.hookDistance, f.hookDistance);
        world.QueryAABB(&q, box);
        f.hook = q.found;
      }
      b2Vec2 flee(0, 0);
      if (f.hook) {
        b2Vec2 away = here - f.hook->GetPosition();
        if (away.Length() < f.hookDistance) {
          flee = away;
          flee.Normalize();
        }
      }
      b2Vec2 bounce(0, 0);
      Ahead ray;
      ray.broadPhase = &broadPhase;
      ray.mask = f.obstacleMask;
      b2RayCastInput input;
      input.p1 = here;
      input.p2 = here + f.obstacleDistance * f.direction;
      input.maxFraction = 1;
      broadPhase.RayCast(&ray, input);
      if (ray.hit) {
        bounce = f.direction - 2 * b2Dot(f.direction, ray.normal) * ray.normal;
        bounce.Normalize();
      }
      b2Vec2 move = f.direction + flee + bounce;
      move.Normalize();
      move *= f.speed * kFrame;
      float heading = std::atan2(-move.x, move.y) * 180 / b2_pi;
      f.degrees = MoveTowardsDegrees(f.degrees, heading, f.rotationSpeed * kFrame);
      f.body->SetTransform(here + move, f.degrees * b2_pi / 180);
    }
    accumulator += kFrame;
    while (accumulator + 1e-6 >= engine::Time::fixedDeltaTime) {
      accumulator -= engine::Time::fixedDeltaTime;
      world.Step(engine::Time::fixedDeltaTime, 8, 3);
    }
    ++frame;
  };
  for (int i = 0, n = SettleFrames(static_cast<int>(water.fish.size()), 120); i < n; ++i) step();
  long before = heap_counter::allocations.load();
  for (auto _ : state) step();
  state.counters["allocs/frame"] =
      static_cast<double>(heap_counter::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["fish"] = static_cast<double>(water.fish.size());
}

BENCHMARK(BM_HubDive)->Arg(20)->Arg(200)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHubDive)->Arg(20)->Arg(200)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
