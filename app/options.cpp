/*
 * Turns the command line, and the options a script carries on its first line, into one
 * ProgramOptions. ParseOptions first parses argv alone, which is how it learns the script's name;
 * if that script has a "#!" line, it parses once more into a fresh struct, with the script's words
 * ahead of those from argv. Describe sets up the same options for both passes, so a later value
 * replaces an earlier one and the command line wins. A returned number means stop with that exit
 * code, 0 included, so callers must test whether there is a value.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/scenario_script.h"
#include "engine/core/bounded_file.h"

namespace deckhand {
namespace {

// The words of a script's "#!" line; empty when it has none.
// A script that cannot be read is reported when it is parsed: here it has no options.
std::vector<std::string> ScriptOptions(const std::string& script) {
  std::string error;
  auto text = engine::BoundedFile::Read(script, kMaxScriptBytes, error);
  if (!text) return {};
  // Without a newline find gives npos, and the whole text counts as the first line.
  std::string first = text->substr(0, text->find('\n'));
  // The mark must be the very first two characters; a blank before it makes the line an ordinary
  // one.
  if (first.rfind("#!", 0) != 0) return {};
  // Words are split at white space and quotes mean nothing, so a value with a blank in it cannot
  // be given here. The carriage return of a Windows line end is dropped as white space.
  std::istringstream words(first.substr(2));
  std::vector<std::string> out;
  for (std::string w; words >> w;) out.push_back(w);
  // A file the script names is found beside the script, wherever it is run from.
  const std::filesystem::path folder = std::filesystem::path(script).parent_path();
  // Written as i + 1 < size() because size() - 1 would wrap when the list is empty. An option
  // standing last has no value to adjust and is left for the parser to report.
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == "--host-config" && std::filesystem::path(out[i + 1]).is_relative()) {
      // For the script scripts/a.txt, ../sim.json becomes sim.json, seen from the working
      // directory.
      out[i + 1] = (folder / out[i + 1]).lexically_normal().string();
    }
  }
  return out;
}

// Binds each option to a field of `out`, which must therefore outlive the parse; a field whose
// option is absent keeps its default. The take-last policy has to be set before the options are
// added, since they copy the defaults when created.
void Describe(CLI::App& app, ProgramOptions& out) {
  // An option given twice takes the later value: the command line comes after the script's "#!".
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.footer(
      "A script runs on a fresh temporary profile unless --profile-dir is given; its first line may\n"
      "give options (\"#! --lang en --seed 3\"), and lines \"#--- relaunch\" split it into launches of\n"
      "the game on that one profile. Without a display, or with --headless alone, the game runs its\n"
      "demo script. Exit codes: 0 done, 1 a failed expect or a script that cannot run, 2 a data error,\n"
      "100 and up a bad option (105 a bad value, 109 an unknown option).");
  app.add_flag("--headless", out.headless, "run without a window at a fixed 60 frames a second");
  app.add_option("--script", out.script, "scenario script to run (headless)")->check(CLI::ExistingFile);
  app.add_option("--profile-dir", out.profileDir,
                 "folder of the player's profile (default $XDG_DATA_HOME/deckhand, else ~/.local/share/deckhand; "
                 "a script: a fresh temporary folder)");
  app.add_option("--cache-dir", out.cacheDir,
                 "folder of the content package cache (default $XDG_CACHE_HOME/deckhand, else ~/.cache/deckhand; "
                 "a script on a temporary profile: a folder beside it)");
  app.add_option("--lang", out.lang, "interface language")->check(CLI::IsMember({"en", "zh"}));
  app.add_option("--seed", out.seed, "seed of the random draws");
  app.add_option("--host", out.host, "host SDK link")->check(CLI::IsMember({"manual", "sim", "pipe"}));
  app.add_option("--host-config", out.hostConfig, "JSON settings of the simulated host")->check(CLI::ExistingFile);
  app.add_flag("--trace", out.trace, "print each script command as it runs");
  app.add_flag("--check-data", out.checkData, "load every scene and template, report faults and exit");
  app.add_option("--scene", out.scene, "open on this scene instead of the first (\"AnimationTest\")");
  app.add_option("--width", out.windowWidth, "window width in pixels")->check(CLI::Range(320, 7680));
  app.add_option("--height", out.windowHeight, "window height in pixels")->check(CLI::Range(240, 4320));
  // Zero is refused: the default 0, which means run on, is had only by leaving the option out.
  app.add_option("--frames", out.frames, "with a window: quit after N frames, the first always presented (start-up timing)")
      ->check(CLI::PositiveNumber);
  // The program runs each launch of a script so, in a process of its own; handy by hand with
  // --profile-dir as well.
  app.add_option("--launch", out.launch, "run only launch N of a script with \"#--- relaunch\" lines")
      ->check(CLI::PositiveNumber);
  // The exclusion holds in the second pass as well, so a script's "#!" line that gives --monkey is
  // an error.
  app.add_option("--monkey", out.monkey,
                 "play headless with random taps, touches, keys, waits and host messages from this seed")
      ->excludes("--script");
  app.add_option("--monkey-seconds", out.monkeySeconds, "game seconds the monkey plays (default 60)")
      ->check(CLI::Range(1.0, 1e7));
  app.add_option("--monkey-real-seconds", out.monkeyRealSeconds,
                 "stop the monkey after this many seconds of wall-clock time as well (scripts/soak.sh)")
      ->check(CLI::Range(0.0, 1e7));
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, ProgramOptions& out) {
  CLI::App app{"Deckhand: a fishing game. Walk the boat, fish, scale and feed."};
  Describe(app, out);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error and gives the code to leave with; help arrives as an exception
    // too, with code 0.
    return app.exit(e);
  }
  if (out.script.empty()) return std::nullopt;
  std::vector<std::string> fromScript = ScriptOptions(out.script);
  if (fromScript.empty()) return std::nullopt;

  // Parse again with the script's options first, so that the command line's come later and win.
  const std::string script = out.script;
  std::vector<std::string> args = fromScript;
  // Starts at 1 to leave out the program's name, which the parser would take for an argument.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // Looks at the script's words only: the same options remain allowed on the command line. Both
  // spellings are caught, "--launch 2" as a whole word and "--launch=2" by its beginning.
  for (const std::string& word : fromScript) {
    if (word == "--script" || word == "--profile-dir" || word == "--cache-dir" || word == "--check-data" ||
        word == "--launch" || word.rfind("--script=", 0) == 0 || word.rfind("--profile-dir=", 0) == 0 ||
        word.rfind("--cache-dir=", 0) == 0 || word.rfind("--launch=", 0) == 0) {
      std::fprintf(stderr, "%s:1: the #! line may not give %s\n", script.c_str(), word.c_str());
      return 1;
    }
  }
  // Starts from the defaults, not from the first pass. With "#! --lang en --seed 3" and --lang zh
  // on the command line, it ends with zh and 3.
  ProgramOptions merged;
  CLI::App again{app.get_description()};
  Describe(again, merged);
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    again.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // The command line has already parsed by itself, so a failure here comes from the script's
    // words or from the two together; hence the script's first line is named.
    std::fprintf(stderr, "%s:1: the #! options: %s\n", script.c_str(), e.what());
    return 1;
  }
  // Reached only after a full parse; on the error returns above, `out` still holds the first pass.
  out = merged;
  return std::nullopt;
}

}  // namespace deckhand
