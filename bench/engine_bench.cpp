// The engine's frame, scene load and start-up costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime(); }
};

void HeadlessWorld() {
  engine::World::Reset();
  engine::EventSystem::Install();
  engine::InstallTweens();
  engine::InstallRenderer(std::make_unique<engine::NullBackend>());
}

void BM_FrameWithThousandUpdatingObjects(benchmark::State& state) {
  HeadlessWorld();
  engine::World& world = engine::World::Instance();
  for (int i = 0; i < 1000; ++i) world.CreateGameObject("Spinner" + std::to_string(i))->AddComponent<Spinner>();
  world.Frame(1.0f / 60);
  for (auto _ : state) world.Frame(1.0f / 60);
  engine::World::Reset();
}
BENCHMARK(BM_FrameWithThousandUpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_LoadHubScene(benchmark::State& state) {
  HeadlessWorld();
  engine::Log::SetConsoleEnabled(false);
  engine::SceneManager::LoadSceneNow("GameScene");  // warm the parsed-file cache, as a second visit would
  for (auto _ : state) engine::SceneManager::LoadSceneNow("GameScene");
  engine::World::Reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_LoadHubScene)->Unit(benchmark::kMillisecond);

// Process start to the end of the first headless frame: the program runs a one-frame script.
void BM_StartToFirstFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("deckhand-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "one_frame.txt") << "frames 1\n";
  std::string exe = DECKHAND_EXECUTABLE;
  for (auto _ : state) {
    pid_t child = fork();
    if (child == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(exe.c_str(), exe.c_str(), "--headless", "--script", (dir / "one_frame.txt").c_str(), "--profile-dir",
            (dir / "profile").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
