// The cost of a headless frame of the fishing water: N kinematic fish (circle triggers set by
// position every frame), one dynamic hook driven by its velocity, and a few static rocks.
//   BM_PhysicsFrame     World::Frame(1/60) with the physics system installed.
//   BM_BareBox2D        the same bodies in a bare b2World stepped with the same fixed-step
//                       accumulator, plus a bare loop moving the fish: the floor to compare with.
//   BM_FrameNoPhysics   the same objects and movers without the physics system: the frame loop's
//                       own share of BM_PhysicsFrame.
// The fish density is the same for every N (the water grows with the school), so the number of
// fish touching each other or the hook stays proportional.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/heap_counter.h"


namespace bench {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFishRadius = 0.4f;
constexpr float kAreaPerFish = 22.5f;  // 20 fish in 30 x 15 units, as in the game's water

struct Water {
  float halfWidth, halfHeight;
  explicit Water(int fish) {
    float area = kAreaPerFish * static_cast<float>(fish);
    halfHeight = std::sqrt(area / 2) / 2;
    halfWidth = 2 * halfHeight;
  }
};

// One fish's swim, shared by both set-ups: straight on, glancing off the water's edges.
struct Swim {
  Vec2 position, velocity;
  void Advance(float dt, const Water& w) {
    position += velocity * dt;
    if (std::abs(position.x) > w.halfWidth) velocity.x = -velocity.x;
    if (std::abs(position.y) > w.halfHeight) velocity.y = -velocity.y;
  }
};

std::vector<Swim> School(int count, const Water& w) {
  std::vector<Swim> out;
  // Deterministic placement without the engine's seeded draws, so both set-ups match.
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < count; ++i) {
    float angle = next() * 6.2831853f;
    out.push_back({{(next() * 2 - 1) * w.halfWidth, (next() * 2 - 1) * w.halfHeight},
                   {3 * std::cos(angle), 3 * std::sin(angle)}});
  }
  return out;
}

Vec2 HookVelocity(double t) { return {6 * static_cast<float>(std::cos(t)), 6 * static_cast<float>(std::sin(t * 0.7))}; }

const Vec2 kRocks[] = {{-6, -4}, {-2, -5}, {3, -4.5f}, {7, -5}, {0, 3}};

// --- the engine ---------------------------------------------------------------------------

long triggerCalls = 0;  // every trigger call a fish receives: shows the dispatch is exercised

struct FishMover : Component {
  Swim swim;
  const Water* water = nullptr;
  void Update() override {
    swim.Advance(Time::deltaTime(), *water);
    transform().SetPosition(swim.position);
  }
  void OnTriggerEnter2D(Collider2D&) override { ++triggerCalls; }
  void OnTriggerStay2D(Collider2D&) override { ++triggerCalls; }
  void OnTriggerExit2D(Collider2D&) override { ++triggerCalls; }
};

struct HookDriver : Component {
  Rigidbody2D* body = nullptr;
  void Update() override { body->SetVelocity(HookVelocity(Time::time())); }
};

}  // namespace bench

DECKHAND_REGISTER_COMPONENT(bench::FishMover, engine::Component);
DECKHAND_REGISTER_COMPONENT(bench::HookDriver, engine::Component);

namespace bench {

void BuildScene(int fishCount, const Water& water) {
  World& world = World::Instance();
  for (const Swim& s : School(fishCount, water)) {
    GameObject* fish = world.CreateGameObject("Fish");
    fish->transform().SetPosition(s.position);
    auto* mover = fish->AddComponent<FishMover>();
    mover->swim = s;
    mover->water = &water;
    fish->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* circle = fish->AddComponent<CircleCollider2D>();
    circle->radius = kFishRadius;
    circle->isTrigger = true;
  }
  GameObject* hook = world.CreateGameObject("Hook");
  auto* rb = hook->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  auto* tip = hook->AddComponent<CircleCollider2D>();
  tip->radius = 0.3f;
  tip->isTrigger = true;
  hook->AddComponent<HookDriver>()->body = rb;
  for (Vec2 p : kRocks) {
    GameObject* rock = world.CreateGameObject("Rock");
    rock->transform().SetPosition(p);
    rock->AddComponent<BoxCollider2D>()->size = {2, 1};
  }
}

void RunEngine(benchmark::State& state, bool physics) {
  int fishCount = static_cast<int>(state.range(0));
  World::Reset();
  World& world = World::Instance();
  if (physics) InstallPhysics();
  else world.RemoveSystem(&PhysicsWorld::Instance());
  Water water(fishCount);
  BuildScene(fishCount, water);
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);  // bodies built, pairs settled
  long before = heap_counter::allocations.load();
  triggerCalls = 0;
  for (auto _ : state) world.Frame(kFrame);
  auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(heap_counter::allocations.load() - before) / frames;
  state.counters["fishTriggerCalls/frame"] = static_cast<double>(triggerCalls) / frames;
  World::Reset();
  world.RemoveSystem(&PhysicsWorld::Instance());
}

void BM_PhysicsFrame(benchmark::State& state) { RunEngine(state, true); }
void BM_FrameNoPhysics(benchmark::State& state) { RunEngine(state, false); }

// --- bare Box2D -------------------------------------------------------------------------------

void BM_BareBox2D(benchmark::State& state) {
  int fishCount = static_cast<int>(state.range(0));
  Water water(fishCount);
  std::vector<Swim> school = School(fishCount, water);
  b2World world(b2Vec2(0, -9.81f));
  std::vector<b2Body*> fish;
  b2CircleShape fishShape;
  fishShape.m_radius = kFishRadius;
  b2FixtureDef fishFixture;
  fishFixture.shape = &fishShape;
  fishFixture.isSensor = true;
  for (const Swim& s : school) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(s.position.x, s.position.y);
    b2Body* body = world.CreateBody(&def);
    body->CreateFixture(&fishFixture);
    fish.push_back(body);
  }
  b2BodyDef hookDef;
  hookDef.type = b2_dynamicBody;
  hookDef.gravityScale = 0;
  b2Body* hook = world.CreateBody(&hookDef);
  b2CircleShape tip;
  tip.m_radius = 0.3f;
  b2FixtureDef tipFixture;
  tipFixture.shape = &tip;
  tipFixture.isSensor = true;
  tipFixture.density = 1;
  hook->CreateFixture(&tipFixture);
  for (Vec2 p : kRocks) {
    b2BodyDef def;
    def.position.Set(p.x, p.y);
    b2PolygonShape box;
    box.SetAsBox(1, 0.5f);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  double time = 0, accumulator = 0;
  auto frame = [&] {
    time += kFrame;
    hook->SetLinearVelocity(b2Vec2(HookVelocity(time).x, HookVelocity(time).y));
    for (Swim& s : school) s.Advance(kFrame, water);
    accumulator += kFrame;
    while (accumulator + 1e-6 >= Time::fixedDeltaTime) {
      accumulator -= Time::fixedDeltaTime;
      // What the engine does for a fish set by position: a teleport that keeps it awake.
      for (size_t i = 0; i < fish.size(); ++i) {
        fish[i]->SetTransform(b2Vec2(school[i].position.x, school[i].position.y), 0);
        fish[i]->SetAwake(true);
      }
      world.Step(Time::fixedDeltaTime, 8, 3);
    }
  };
  for (int i = 0; i < 30; ++i) frame();
  for (auto _ : state) frame();
}

BENCHMARK(BM_PhysicsFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareBox2D)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameNoPhysics)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace bench

BENCHMARK_MAIN();
