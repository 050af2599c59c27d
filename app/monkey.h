#pragma once
// The monkey: plays the real game loop with random input for a while, to find crashes, sanitizer
// reports and leaks that no script thought of (`--monkey SEED`, scripts/soak.sh). Each step is one
// of: a tap on a live, interactable button on the screen; a touch gesture (down, a few moves, up);
// a key held for some frames; a wait; a message from the host, its method drawn from the
// receiver's method table and its text from a table of likely and unlikely payloads. On the boat
// it also runs errands, so that it gets beyond the first screens: it walks to a station through
// the HUD's arrow buttons and holds the action button there (a dive is steered at random or
// played by the fishing bot), preferring the station that has something to do. On the fish table
// its strokes cross the fish. It never stops on anything the game does: a quit is noted and the
// game starts over on its first scene. Now and then it opens the content package scene and answers
// its request for paths (the sample package, a path that is not there, or none), plays there a
// little and starts over.
//
// The same seed plays the same game: the draws depend only on the seed and the game's state.
// Every `reportSeconds` of game time it prints one line of what it has exercised so far (steps
// by kind, scenes visited, panels opened, stations used, the heap's bytes in live use), and one at
// the end.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>

namespace deckhand {

class Monkey {
 public:
  struct Settings {
    std::uint32_t seed = 1;
    double gameSeconds = 60;      // stop after this much game time
    double realSeconds = 0;       // and after this much wall-clock time (0: no such limit)
    double reportSeconds = 10;    // game seconds between report lines
    float frameSeconds = 1.0f / 60.0f;
    // Called to start over after the game quit (loads the first scene).
    std::function<void()> restart;
    // The package file offered when the package scene asks; empty: no visits there.
    std::string packagePath;
    // Where the report lines go (standard error when standard output carries the pipe host).
    std::FILE* report = stdout;
  };

  struct Tally {
    std::map<std::string, long> steps;  // "tap", "touch", "key", "wait", "host", "errand", ...
    std::set<std::string> scenes;
    std::set<std::string> panels;       // every panel seen shown
    std::map<std::string, long> stations;  // "fishing", "fish table", "feeding": times used
    long frames = 0;
    long quits = 0;
  };

  // `runFrame` advances the game by one frame of `frameSeconds`.
  Monkey(Settings settings, std::function<void()> runFrame);

  // Plays until the time is up; prints the report lines on standard output.
  void Run();
  const Tally& tally() const { return tally_; }
  // One line: "monkey: 120.0 s of game time (7200 frames, 31.2 s real): ...".
  std::string ReportLine() const;

 private:
  bool TimeIsUp() const;
  void Frame();
  void Frames(long count);
  void Used(const std::string& station);
  void Step();
  void TapButton();
  void Touch(bool acrossTheMiddle);
  void Key();
  void Wait();
  void HostMessage();
  void Errand();
  void Package();
  std::string Payload();

  template <typename T>
  T Uniform(T low, T high) {
    if constexpr (std::is_integral_v<T>) return std::uniform_int_distribution<T>(low, high)(rng_);
    else return std::uniform_real_distribution<T>(low, high)(rng_);
  }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  Settings settings_;
  std::function<void()> runFrame_;
  std::mt19937 rng_;
  Tally tally_;
  double gameSeconds_ = 0;
  double nextReport_ = 0;
  double startedAt_ = 0;  // wall clock, seconds
  std::string lastScene_;
};

}  // namespace deckhand
