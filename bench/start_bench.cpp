// The program's real start-up, process start to exit, against the bare SDL program doing the
// same (bench/bare_sdl.c), each run as a child process:
//   BM_StartHeadless       deckhand --headless with a one-frame script, on a fresh profile
//                          (a first launch: the profile is created)
//   BM_StartHeadlessAgain  the same on a profile an earlier launch made (a later launch)
//   BM_BareStartHeadless   SDL started without video, one empty frame
//   BM_StartWindow         deckhand in a 1280x720 window, quitting after its first presented frame
//   BM_BareStartWindow     a bare SDL window with the default renderer, one frame presented
// The window pair needs a display (scripts/bench.sh runs it under Xvfb when there is none) and
// is skipped without one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The programs beside this one (bench/../deckhand, bench/bare_sdl), so that a copied build
// folder measures its own; the paths the build knows otherwise.
std::string Beside(const char* relative, const char* built) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path p = self.parent_path() / relative;
    if (fs::exists(p, ec)) return p.lexically_normal().string();
  }
  return built;
}
std::string Deckhand() { return Beside("../deckhand", DECKHAND_EXECUTABLE); }
std::string BareSdl() { return Beside("bare_sdl", BARE_SDL_EXECUTABLE); }

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  return x && *x;
}

// Runs the program to its end; false when it failed.
bool Run(const std::vector<std::string>& args, bool window) {
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // The window runs use the real display; the headless ones whatever the caller set.
    if (window) unsetenv("SDL_VIDEODRIVER");
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("deckhand-start-" + std::to_string(getpid()));
  Scratch() {
    fs::create_directories(dir);
    std::ofstream(dir / "one_frame.txt") << "frames 1\n";
  }
  ~Scratch() { fs::remove_all(dir); }
  // A fresh profile each run, as a first start has; or the one kept from the run before.
  bool fresh = true;
  std::string Profile() {
    if (fresh) fs::remove_all(dir / "profile");
    return (dir / "profile").string();
  }
};

void Measure(benchmark::State& state, bool window, const std::vector<std::string>& args, Scratch* scratch) {
  if (window && !HasDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    std::vector<std::string> run = args;
    if (scratch) {
      state.PauseTiming();
      run.push_back("--profile-dir");
      run.push_back(scratch->Profile());
      state.ResumeTiming();
    }
    if (!Run(run, window)) {
      state.SkipWithError("the program failed");
      break;
    }
  }
}

void BM_StartHeadless(benchmark::State& state) {
  Scratch scratch;
  Measure(state, false, {Deckhand(), "--headless", "--script", (scratch.dir / "one_frame.txt").string()},
          &scratch);
}

void BM_StartHeadlessAgain(benchmark::State& state) {
  Scratch scratch;
  scratch.fresh = false;
  std::vector<std::string> args = {Deckhand(), "--headless", "--script", (scratch.dir / "one_frame.txt").string(),
                                   "--profile-dir", scratch.Profile()};
  if (!Run(args, false)) {  // the first launch, which makes the profile
    state.SkipWithError("the program failed");
    return;
  }
  Measure(state, false, {Deckhand(), "--headless", "--script", (scratch.dir / "one_frame.txt").string()},
          &scratch);
}

void BM_BareStartHeadless(benchmark::State& state) { Measure(state, false, {BareSdl(), "start-headless"}, nullptr); }

void BM_StartWindow(benchmark::State& state) {
  Scratch scratch;
  Measure(state, true, {Deckhand(), "--frames", "1"}, &scratch);
}

void BM_BareStartWindow(benchmark::State& state) { Measure(state, true, {BareSdl(), "start-window"}, nullptr); }

BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StartHeadlessAgain)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_BareStartHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StartWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_BareStartWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
