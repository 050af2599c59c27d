// The hub during a dive, headless, timed the same way on the desktop and in the browser (the web
// build links it as hub_dive_timing.js, tests/web/hub_dive_timing.js runs it in chromium): the
// real GameScene with N fish and a long dive steered among them, the null renderer, frames on
// simulated time. Prints one line per school size: the median of 3 runs of 600 frames, in
// milliseconds a frame.
//   hub_dive_timing [FISH...]      (default: 20 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fishing/fish_movement.h"
#include "hub_dive.h"

namespace {

struct Timing {
  double msPerFrame = 0;
  std::size_t swimming = 0;  // fish in the water at the end: the run did what it says
  bool diving = false;
};

Timing MsPerFrame(int fish) {
  constexpr int kFrames = 600;
  std::vector<double> runs;
  Timing t;
  for (int run = 0; run < 3; ++run) {
    deckhand::HookLauncher* launcher = bench::Hub(fish);
    bench::StartDive(launcher, fish);
    engine::World& world = engine::World::Instance();
    long frame = 0;
    for (int i = 0, n = bench::SettleFrames(fish, 120); i < n; ++i) {
      bench::Steer(frame++);
      world.Frame(bench::kFrame);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      bench::Steer(frame++);
      world.Frame(bench::kFrame);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    runs.push_back(took.count() / kFrames);
    t.swimming = world.FindObjectsOfType<deckhand::FishMovement>().size();
    t.diving = launcher->launcherState() == deckhand::HookLauncher::HookLauncherState::Firing;
    bench::EndGameWorld();
  }
  std::sort(runs.begin(), runs.end());
  t.msPerFrame = runs[1];
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> schools;
  for (int i = 1; i < argc; ++i) schools.push_back(std::atoi(argv[i]));
  if (schools.empty()) schools = {20, 200};
  for (int fish : schools) {
    const Timing t = MsPerFrame(fish);
    std::printf("hub dive, %d fish: %.3f ms a frame (%zu fish swimming at the end, %s)\n", fish, t.msPerFrame, t.swimming,
                t.diving ? "diving" : "NOT diving");
    std::fflush(stdout);
  }
  std::printf("hub dive timing: done\n");
  return 0;
}
