#include "app/options.h"

#include <CLI/CLI.hpp>

namespace deckhand {

std::optional<int> ParseOptions(int argc, char** argv, ProgramOptions& out) {
  CLI::App app{"Deckhand: a fishing game. Walk the boat, fish, scale and feed."};
  app.add_flag("--headless", out.headless, "run without a window at a fixed 60 frames a second");
  app.add_option("--script", out.script, "scenario script to run (headless)")->check(CLI::ExistingFile);
  app.add_option("--profile-dir", out.profileDir, "folder of the player's profile");
  app.add_option("--lang", out.lang, "interface language")->check(CLI::IsMember({"en", "zh"}));
  app.add_option("--seed", out.seed, "seed of the random draws");
  app.add_option("--host", out.host, "host SDK link")->check(CLI::IsMember({"manual", "sim", "pipe"}));
  app.add_option("--host-config", out.hostConfig, "JSON settings of the simulated host")->check(CLI::ExistingFile);
  app.add_flag("--trace", out.trace, "print each script command as it runs");
  app.add_flag("--check-data", out.checkData, "load every scene and template, report faults and exit");
  app.add_option("--scene", out.scene, "open on this scene instead of the first (\"AnimationTest\")");
  app.add_option("--width", out.windowWidth, "window width in pixels")->check(CLI::Range(320, 7680));
  app.add_option("--height", out.windowHeight, "window height in pixels")->check(CLI::Range(240, 4320));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}

}  // namespace deckhand
