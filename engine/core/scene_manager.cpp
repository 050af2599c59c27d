/*
 * Turns a scene file into live objects, at once or at the end of a frame. LoadScene checks that
 * the file exists and records the name in the shared SceneState; the end-of-frame hook then hands
 * it to LoadSceneNow, which unloads the old objects, builds the new ones dormant, activates them
 * and notifies listeners. CheckScene shares the building step but drops the result. The build list
 * is read on first use and kept until Reset.
 */
#include "engine/core/scene_manager.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "engine/core/error_boundary.h"
#include "engine/core/log.h"
#include "engine/core/object_builder.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct SceneState {
  Scene active;
  std::optional<std::string> pending;
  std::vector<std::string> buildList;
  bool buildListRead = false;
  Event<const Scene&> loaded;
  std::uint64_t loads = 0;
  std::string firstFrameOf;  // a scene loaded whose first frame is still to be timed
  std::uint64_t firstFrame = 0;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", ms);
  return text;
}

SceneState& State() {
  static SceneState s;
  return s;
}

// Called on every request and load; it assigns the same two hooks again, so repeating it changes
// nothing.
void InstallHook() {
  World::Instance().endOfFrameHook = [] { SceneManager::ApplyPendingLoad(); };
  // The first frame of a scene (its start hooks, a frame of play and its drawing), timed once.
  World::Instance().afterDrawHook = [] {
    SceneState& s = State();
    // An empty name means nothing is waiting to be timed; the count check skips the drawing of the
    // frame in which the load happened.
    if (s.firstFrameOf.empty() || Time::frameCount() != s.firstFrame) return;
    Log::Info("scene '" + s.firstFrameOf + "': first frame in " + Ms(MillisecondsSince(World::Instance().frameStartedAt())));
    s.firstFrameOf.clear();
  };
}

}  // namespace

const std::vector<std::string>& SceneManager::BuildList() {
  SceneState& s = State();
  if (!s.buildListRead) {
    s.buildListRead = true;
    auto file = Resources::FileFor("Scenes/build", {".json"});
    if (!file) throw DataError("assets/scenes/build.json is missing: it lists the scenes in build order");
    const Json& list = Resources::LoadJsonFile(*file);
    if (!list.is_array()) throw DataError(file->string() + ": expected a list of scene names");
    for (const Json& n : list) {
      if (!n.is_string()) throw DataError(file->string() + ": expected a list of scene names");
      s.buildList.push_back(n.get<std::string>());
    }
  }
  return s.buildList;
}

int SceneManager::BuildIndexOf(const std::string& name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
  }
  // A scene outside the build list can still be loaded by name; its index is then -1.
  return -1;
}

// The newest request wins: asking for A and then B within one frame loads only B. A refused name
// leaves an earlier request standing.
void SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("no scene named '" + name + "' (assets/scenes/" + name + ".json): the load is refused");
    return;
  }
  State().pending = name;
  InstallHook();
  if (!World::Instance().inFrame()) Log::Info("scene '" + name + "' loads at the end of the next frame");
}

void SceneManager::LoadScene(int buildIndex) {
  const auto& list = BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(list[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::HasPendingLoad() { return State().pending.has_value(); }

void SceneManager::ApplyPendingLoad() {
  SceneState& s = State();
  if (!s.pending) return;
  // Copied and cleared before the load, so a request made by a hook or listener during it stays
  // pending for the next call, and a load that throws is not tried again.
  std::string name = *s.pending;
  s.pending.reset();
  LoadSceneNow(name);
}

namespace {

// Builds the scene's objects dormant, references resolved; throws DataError.
std::vector<GameObject*> BuildScene(const std::string& name) {
  auto file = Resources::FileFor("Scenes/" + name, {".json"});
  if (!file) throw DataError("no scene named '" + name + "' (assets/scenes/" + name + ".json)");
  const Json& def = Resources::LoadJsonFile(*file);
  std::string shown = Resources::ShownName(*file);
  if (!def.is_object() || !def.contains("objects") || !def["objects"].is_array()) {
    throw DataError(shown + ": a scene is { \"objects\": [ ... ] }");
  }
  World& world = World::Instance();
  LoadContext ctx(shown, true);
  std::vector<GameObject*> roots;
  // Objects from this index on belong to this build. On a fault they are dropped by position,
  // which also covers a root that failed halfway and never reached `roots`.
  size_t mark = world.AllObjects().size();
  const ObjectBuilder::Budget budget;
  try {
    for (const Json& obj : def["objects"]) roots.push_back(ObjectBuilder::Build(obj, nullptr, ctx));
    // References are resolved only once every root exists, so an object may name one that comes
    // later in the file.
    ctx.SetRoots(roots);
    ctx.ResolveAll();
  } catch (...) {
    world.DropDormantSince(mark);
    throw;
  }
  return roots;
}

}  // namespace

void SceneManager::LoadSceneNow(const std::string& name) {
  SceneState& s = State();
  // Check the file before the current scene goes, so a bad name leaves the game where it was.
  if (!Resources::FileFor("Scenes/" + name, {".json"})) {
    throw DataError("no scene named '" + name + "' (assets/scenes/" + name + ".json)");
  }
  World& world = World::Instance();
  auto start = std::chrono::steady_clock::now();
  world.UnloadSceneObjects();
  // Set before the objects are activated, so code run by Activate already sees the new scene as
  // the active one.
  s.active = {name, BuildIndexOf(name)};
  std::vector<GameObject*> roots = BuildScene(name);
  world.Activate(roots);
  Log::Info("scene '" + name + "' loaded in " + Ms(MillisecondsSince(start)));
  ++s.loads;
  s.firstFrameOf = name;
  // A load inside frame 100 expects its first frame to be 101; outside a frame the current count
  // is used as it stands.
  s.firstFrame = Time::frameCount() + (world.inFrame() ? 1 : 0);
  InstallHook();
  // A listener's fault is logged like a hook's; the load itself is done.
  CallGuarded([&] { s.loaded.Invoke(s.active); }, [&] { return "the scene-loaded notification of '" + name + "'"; });
}

std::uint64_t SceneManager::LoadCount() { return State().loads; }

// On a fault BuildScene has already dropped its own objects before throwing; here only the success
// case is left to undo. The active scene and the load count stay untouched.
void SceneManager::CheckScene(const std::string& name) {
  World& world = World::Instance();
  size_t mark = world.AllObjects().size();
  BuildScene(name);
  world.DropDormantSince(mark);
}

bool SceneManager::Exists(const std::string& name) { return Resources::FileFor("Scenes/" + name, {".json"}).has_value(); }

const Scene& SceneManager::GetActiveScene() { return State().active; }

Event<const Scene&>& SceneManager::sceneLoaded() { return State().loaded; }

// The load count is kept, since it runs for the whole program. Listeners are removed and must
// subscribe again, and the next BuildList call asks for the file anew.
void SceneManager::Reset() {
  SceneState& s = State();
  s.active = {};
  s.pending.reset();
  s.loaded.Clear();
  s.buildList.clear();
  s.buildListRead = false;
}

namespace {
const ResetRegistration sceneManagerReset("SceneManager", [] { SceneManager::Reset(); });
}  // namespace

}  // namespace engine
