#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace deckhand {

struct ProgramOptions {
  bool headless = false;
  std::string script;       // scenario script (headless)
  std::string profileDir;   // empty: the default profile folder, or a fresh temporary one for a script
  std::string cacheDir;     // empty: the default package cache, or one beside a script's temporary profile
  std::string lang;         // "en", "zh" or empty for the system language
  std::optional<std::uint32_t> seed;
  std::string host;         // "manual", "sim", "pipe" or empty for the mode's default
  std::string hostConfig;   // JSON settings of the simulated host
  bool trace = false;       // echo each script command as it runs
  bool checkData = false;   // load every scene and template, report faults, exit
  std::string scene;        // open on this scene instead of the first (test benches)
  int windowWidth = 1280, windowHeight = 720;
  int launch = 0;           // run only this launch of a script (1-based); 0: every launch
  std::optional<std::uint32_t> monkey;  // play with random input from this seed (headless)
  double monkeySeconds = 60;            // game time the monkey plays
  double monkeyRealSeconds = 0;         // and wall-clock time at most (0: no limit)
  int frames = 0;           // quit after this many frames (a window, or --scene headless); 0: run on
  bool window = false;      // run the script in a window (needs a display)
  std::string logLevel;     // the console's level ("debug" ... "off"); empty: info, debug with --trace
  std::string logFile;      // every log line also goes to this file
};

// Parses argv. A script's first line "#! --lang en --seed 3" adds its options; those given on
// the command line win. Returns the exit code to stop with (usage shown, bad option, bad "#!"
// line) or nullopt to run.
std::optional<int> ParseOptions(int argc, char** argv, ProgramOptions& out);

}  // namespace deckhand
