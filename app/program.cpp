#include "app/program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>

#include "app/data_check.h"
#include "app/engine_setup.h"
#include "app/host_sim/host_links.h"
#include "app/launch_sequence.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/platform_defaults.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/temporary_folder.h"
#include "app/window_loop.h"
#include "core/language_manager.h"
#include "engine/core/application.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/packages/package_cache.h"
#include "engine/platform/background_threads.h"
#include "engine/platform/host_link.h"
#include "engine/prefs/prefs.h"

namespace deckhand {
namespace {

// The game opens on its privacy step when the build has one, else on the start scene; a scene
// named on the command line replaces both.
void LoadFirstScene(const std::string& named) {
  if (!named.empty()) {
    if (!engine::SceneManager::Exists(named)) throw engine::DataError("no scene named '" + named + "'");
    engine::SceneManager::LoadSceneNow(named);
    return;
  }
  const auto& scenes = engine::SceneManager::BuildList();
  if (scenes.empty()) throw engine::DataError("assets/scenes/build.json lists no scenes");
  bool hasPrivacyStep = engine::Resources::FileFor("Scenes/" + scenes[0], {".json"}).has_value();
  // The first listed scene is taken when its file exists or when it is the only one. With two
  // scenes and no file for the first, the second opens.
  size_t first = hasPrivacyStep || scenes.size() < 2 ? 0 : 1;
  engine::SceneManager::LoadSceneNow(scenes[first]);
}

// The monkey plays from the first scene, past the privacy step, on the manual host (its host
// messages are its own) unless --host names another.
int RunMonkey(const ProgramOptions& opt, const std::string& profileDir) {
  engine::Random::Seed(*opt.monkey);
  engine::Prefs::Open(profileDir);
  engine::Prefs::Instance().SetString("Agree to the privacy policy", "Agreed");
  engine::Prefs::Instance().Flush();
  if (!opt.lang.empty()) LanguageManager::SetOverride(opt.lang);
  // Its own host messages go in beside the host's: the manual host by default, or any other.
  engine::Host::Install(MakeHostLink(opt.host.empty() ? "manual" : opt.host, opt.hostConfig));
  InstallEngine(EngineMode::Headless);
  LoadFirstScene(opt.scene);
  Monkey::Settings settings;
  settings.packagePath = (engine::Resources::AssetsDir() / "packages" / "NightSea.zip").string();
  // With the pipe host standard output carries the protocol.
  settings.report = opt.host == "pipe" ? stderr : stdout;
  settings.seed = *opt.monkey;
  settings.gameSeconds = opt.monkeySeconds;
  settings.realSeconds = opt.monkeyRealSeconds;
  settings.frameSeconds = ScenarioRunner::kFrameSeconds;
  settings.restart = [&opt] { LoadFirstScene(opt.scene); };
  Monkey monkey(settings, [] { engine::World::Instance().Frame(ScenarioRunner::kFrameSeconds); });
  std::fprintf(settings.report, "monkey: seed %u, %g game seconds%s\n", *opt.monkey, opt.monkeySeconds,
              opt.monkeyRealSeconds > 0 ? (" or " + std::to_string(static_cast<long>(opt.monkeyRealSeconds)) +
                                           " s of wall-clock time").c_str()
                                        : "");
  monkey.Run();
  return 0;
}

// The console's level and the log file, from --log-level, --trace and --log-file; an error text
// when the file cannot be opened.
std::optional<std::string> ApplyLogOptions(const ProgramOptions& opt) {
  engine::LogLevel level = opt.trace ? engine::LogLevel::Detail : engine::LogLevel::Info;
  if (!opt.logLevel.empty()) engine::Log::LevelFromName(opt.logLevel, level);  // checked by the options
  engine::Log::SetConsoleLevel(level);
  std::string error;
  if (!opt.logFile.empty() && !engine::Log::OpenFile(opt.logFile, error)) return "--log-file " + opt.logFile + ": " + error;
  return std::nullopt;
}

// --scene without a window: that scene plays headless for --frames frames, then the program says
// where it ended.
constexpr int kHeadlessSceneFrames = 600;

int PlaySceneHeadless(const ProgramOptions& opt, std::FILE* status) {
  InstallEngine(EngineMode::Headless);
  LoadFirstScene(opt.scene);
  const int frames = opt.frames > 0 ? opt.frames : kHeadlessSceneFrames;
  int played = 0;
  for (; played < frames && !engine::Application::quitRequested(); ++played) {
    engine::World::Instance().Frame(ScenarioRunner::kFrameSeconds);
  }
  std::fprintf(status, "scene %s: %d frames played (%.1f s of game time), now on scene %s\n", opt.scene.c_str(),
               played, static_cast<double>(played) * ScenarioRunner::kFrameSeconds,
               engine::SceneManager::GetActiveScene().name.c_str());
  return 0;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  ProgramOptions opt;
  if (auto rc = ParseOptions(argc, argv, opt)) return *rc;
  if (auto error = ApplyLogOptions(opt)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }

  const bool display = HasDisplay();
  if (opt.window) {
    const char* refused = opt.script.empty() ? "--window plays a --script in a window (without one the game opens its window by itself)"
                          : opt.headless || opt.checkData || opt.monkey ? "--window plays a script in a window: not with --headless, --check-data or --monkey"
                          : !display ? "--window needs a display (DISPLAY or WAYLAND_DISPLAY); without one the script runs headless without --window"
                                     : nullptr;
    if (refused) {
      std::fprintf(stderr, "%s\n", refused);
      return 1;
    }
  }
  const bool scriptInWindow = opt.window;
  bool headless = opt.headless || (!opt.script.empty() && !scriptInWindow) || opt.checkData || opt.monkey.has_value() ||
                  !display;
  // With --host pipe standard output carries the protocol: every line for people goes to stderr.
  std::FILE* status = opt.host == "pipe" ? stderr : stdout;
  const bool runsOnItsOwn = opt.script.empty() && !opt.checkData && !opt.monkey;
  const bool sceneHeadless = headless && runsOnItsOwn && !opt.scene.empty();
  const bool demo = headless && runsOnItsOwn && opt.scene.empty();
  if (opt.frames > 0 && ((headless && !sceneHeadless) || scriptInWindow)) {
    std::fprintf(stderr, "--frames counts the frames of a window, or of a --scene played headless; %s runs to its end\n",
                 opt.checkData ? "--check-data"
                 : opt.monkey ? "the monkey (--monkey-seconds sets its time)"
                 : opt.script.empty() ? "the headless demo"
                                      : "a script");
    return 1;
  }
  if (sceneHeadless) {
    std::fprintf(status, "Deckhand: %s, playing scene %s headless for %d frames (--frames N to change)\n",
                 display ? "headless" : "no display", opt.scene.c_str(), opt.frames > 0 ? opt.frames : kHeadlessSceneFrames);
    std::fflush(status);
  }
  if (demo) {
    // Without a display (or with --headless alone) the game shows its demo walk-through.
    auto file = engine::Resources::AssetsDir() / "scripts" / "demo.txt";
    opt.script = file.string();
    opt.trace = true;
    std::fprintf(status, "Deckhand: %s (%s)\n",
                 display ? "headless, running the demo" : "no display, running the headless demo", opt.script.c_str());
    std::fflush(status);
  }

  try {
    if (opt.checkData) {
      // The check reads the data only: no profile, no host.
      InstallEngine(EngineMode::Headless);
      return CheckAllData();
    }

    // A script never touches the player's own profile unless it is asked to.
    std::optional<TemporaryFolder> scratchProfile;
    std::string profileDir = opt.profileDir;
    std::string cacheDir = opt.cacheDir;
    if (profileDir.empty() && (headless || scriptInWindow)) {
      scratchProfile.emplace("deckhand-profile");
      profileDir = scratchProfile->Path().string();
      // ... nor the player's package cache: each launch of the script shares this one.
      if (cacheDir.empty()) cacheDir = (scratchProfile->Path() / "package-cache").string();
    }
    if (!cacheDir.empty()) engine::PackageCache::Instance().SetFolder(cacheDir);
    engine::PackageCache::Instance().SetSettleWork(headless);
    // At the end of the run, however it ends: the threads beside the main thread stop before the
    // exit handlers run, and the profile closes before its scratch folder goes.
    struct EndOfRun {
      ~EndOfRun() {
        engine::StopBackgroundThreads();
        engine::Prefs::Reset();
      }
    } endOfRun;

    if (opt.monkey) return RunMonkey(opt, profileDir);

    std::optional<ScenarioScript> script;
    if (!opt.script.empty()) {
      script = ParseScenario(opt.script);
      if (opt.launch > script->launches) {
        throw std::runtime_error(opt.script + " has " + std::to_string(script->launches) + " launches, not " +
                                 std::to_string(opt.launch));
      }
      if (opt.launch == 0 && script->launches > 1) {
        int rc = RunLaunchSequence(argc, argv, opt.script, script->launches, opt.profileDir.empty() ? profileDir : "",
                                   opt.cacheDir.empty() ? cacheDir : "");
        if (demo) std::fprintf(status, "demo finished: %s\n", rc == 0 ? "every expectation held" : "an expectation failed");
        return rc;
      }
    }

    engine::Random::Seed(opt.seed.value_or(static_cast<std::uint32_t>(std::random_device{}())));
    engine::Prefs::Open(!profileDir.empty() ? std::filesystem::path(profileDir) : engine::DefaultProfileDir());
    if (!opt.lang.empty()) LanguageManager::SetOverride(opt.lang);

    // A scene played headless has the host a player's window has.
    std::string hostKind = !opt.host.empty() ? opt.host : DefaultHostKind(headless && !sceneHeadless);
    engine::Host::Install(MakeHostLink(hostKind, opt.hostConfig));

    if (sceneHeadless) return PlaySceneHeadless(opt, status);
    if (headless) {
      ScenarioRunner runner(script->OnlyLaunch(opt.launch == 0 ? 1 : opt.launch), opt.trace);
      InstallEngine(EngineMode::Headless);
      if (!runner.SeedProfile()) return 1;
      LoadFirstScene(opt.scene);
      int rc = runner.Run();
      if (demo) std::fprintf(status, "demo finished: %s\n", rc == 0 ? "every expectation held" : "an expectation failed");
      return rc;
    }

    WindowLoop loop(opt.windowWidth, opt.windowHeight);
    InstallEngine(EngineMode::Window, &loop);
    if (script) {
      ScenarioRunner runner(script->OnlyLaunch(opt.launch == 0 ? 1 : opt.launch), opt.trace);
      runner.SetBeforeFrame([&loop] { loop.BeforeScriptFrame(); });
      if (!runner.SeedProfile()) return 1;
      LoadFirstScene(opt.scene);
      return runner.Run();
    }
    LoadFirstScene(opt.scene);
    return loop.Run(opt.frames);
  } catch (const engine::DataError& e) {
    std::fprintf(stderr, "data error: %s\n", e.what());
    return 2;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace deckhand
