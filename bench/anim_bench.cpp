// 1,000 animated characters: a state master with four states over an entity handler and an
// animator playing a four-frame walk with a position track, one headless frame each, against a
// bare loop that samples the same clip onto the same transforms and sprites. The counter
// allocs_per_frame is the heap allocations of one frame once running.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "animation/animation_state_master.h"
#include "animation/entity_animation_handler.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/heap_counter.h"


namespace {

// Four walk frames at 8 a second last 0.5 s, which is also the time of the last position key, so
// the sprites and the bob end together. Walk has to stay the first clip: the bare loop below takes
// its clip by index 0.
const char* kController = R"({"clips": [
  {"name": "Walk", "frameRate": 8, "frames": ["Sprites/world/DeckhandWalk0", "Sprites/world/DeckhandWalk1",
                                                "Sprites/world/DeckhandWalk2", "Sprites/world/DeckhandWalk3"],
   "position": [{"time": 0, "value": [0, 0], "ease": "OutSine"}, {"time": 0.25, "value": [0, 0.04], "ease": "InSine"},
                {"time": 0.5, "value": [0, 0]}]},
  {"name": "Idle", "length": 1}, {"name": "Feed", "length": 0.5}, {"name": "Hurt", "length": 0.5}]})";

class WalkingMaster : public deckhand::AnimationStateMaster {
 public:
  bool walking = true;

 protected:
  // IsWalking reads the member through `this` each time it is asked, so a change of `walking`
  // counts at once. The other two are constant, which leaves them in the table as conditions to
  // check that never hold.
  void PopulateConditionDictionary() override {
    Conditions = ConditionTable{{"IsWalking", [this] { return walking; }},
                                {"Hurt", [] { return false; }},
                                {"Feeding", [] { return false; }}};
  }
};

// Builds a state of one block whose interrupt condition is the play condition turned round.
// State("Walk", "IsWalking", true, "Walk", true) plays on IsWalking == true and names IsWalking ==
// false as its interrupt.
std::shared_ptr<deckhand::AnimationState> State(const std::string& name, const std::string& condition, bool value,
                                                const std::string& clip, bool tillInterrupt) {
  auto s = std::make_shared<deckhand::AnimationState>();
  s->name = name;
  s->playCondition = deckhand::ConditionNameValuePair{condition, value};
  auto b = std::make_shared<deckhand::AnimationStateBlock>();
  b->animation = clip;
  b->playTillInterrupt = tillInterrupt;
  b->interruptCondition = {condition, !value};
  s->blockExecutionOrder = deckhand::BlockList{b};
  return s;
}

// The reset has to come before the installs, so that they go into the new world and nothing of an
// earlier benchmark is left in it.
void HeadlessWorld() {
  engine::World::Reset();
  engine::InstallAnimation();
  engine::InstallRenderer(std::make_unique<engine::NullBackend>());
}

// Parses the JSON anew on each call. Each benchmark calls it once, before its timed loop, so
// parsing is not in the measured time.
std::shared_ptr<const engine::AnimatorController> Controller() {
  return engine::AnimatorController::FromJson(engine::Json::parse(kController), "Animations/Bench", "bench");
}

void BM_ThousandAnimatedCharacters(benchmark::State& state) {
  HeadlessWorld();
  auto controller = Controller();
  engine::World& world = engine::World::Instance();
  for (int i = 0; i < 1000; ++i) {
    // The object is made dormant and activated only once its controller and state stack are set,
    // so it does not start half built. All 1,000 animators share the one controller.
    engine::GameObject* g = world.CreateDormant("Walker" + std::to_string(i), nullptr);
    g->AddComponent<engine::SpriteRenderer>();
    auto* animator = g->AddComponent<engine::Animator>();
    animator->controller = controller;
    g->AddComponent<deckhand::EntityAnimationHandler>();
    auto* m = g->AddComponent<WalkingMaster>();
    m->DefaultStateStack = {State("Hurt", "Hurt", true, "Hurt", false), State("Walk", "IsWalking", true, "Walk", true),
                            State("Feed", "Feeding", true, "Feed", false), State("Idle", "", true, "Idle", false)};
    world.Activate(g);
  }
  // Ten frames run untimed, so that first-use work is over before allocations are counted.
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
  long before = heap_counter::allocations.load();
  // This single frame, the eleventh, is the one behind allocs_per_frame. It runs outside the timed
  // loop, so the counter does not depend on how many iterations the library picks.
  world.Frame(1.0f / 60);
  long perFrame = heap_counter::allocations.load() - before;
  for (auto _ : state) world.Frame(1.0f / 60);
  state.counters["allocs_per_frame"] = static_cast<double>(perFrame);
  engine::World::Reset();
}
BENCHMARK(BM_ThousandAnimatedCharacters)->Unit(benchmark::kMillisecond);

// The same sampling without objects, components or a state machine: the floor to compare with.
void BM_BareSamplingLoop(benchmark::State& state) {
  HeadlessWorld();
  auto controller = Controller();
  // A reference into the controller, which the local shared pointer keeps alive until the function
  // ends.
  const engine::AnimationClip& walk = controller->clips()[0];
  engine::World& world = engine::World::Instance();
  std::vector<engine::SpriteRenderer*> sprites;
  for (int i = 0; i < 1000; ++i) sprites.push_back(world.CreateGameObject("Bare" + std::to_string(i))->AddComponent<engine::SpriteRenderer>());
  std::vector<float> times(1000, 0);
  for (auto _ : state) {
    for (size_t i = 0; i < sprites.size(); ++i) {
      times[i] += 1.0f / 60;
      // The running time only grows; LocalTime turns it into a time within the clip, which both
      // the track and the frame lookup then use.
      float t = walk.LocalTime(times[i]);
      sprites[i]->transform().SetLocalPosition(engine::SampleTrack(walk.position, t));
      sprites[i]->sprite = walk.frames[static_cast<size_t>(walk.FrameAt(t))].sprite;
    }
    // The world's own frame is run here too, so the difference between the two benchmarks is the
    // cost of components and state machine, not of the frame itself.
    world.Frame(1.0f / 60);
    // Makes the compiler treat the writes above as seen, so it cannot drop them.
    benchmark::ClobberMemory();
  }
  engine::World::Reset();
}
BENCHMARK(BM_BareSamplingLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
