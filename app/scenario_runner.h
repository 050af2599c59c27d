#pragma once
// Runs a scenario script against the real game loop at a fixed 60 frames a second.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/scenario_script.h"
#include "engine/core/log.h"

namespace deckhand {

class ScenarioRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  ScenarioRunner(ScenarioScript script, bool trace);
  // Called before every frame the script runs (a window polls its events and keeps real time).
  void SetBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }

  // Stores the script's leading `pref` lines in the profile; call before the first scene loads.
  // Returns false (and prints why) when a `pref` line comes after another command.
  bool SeedProfile();
  // Runs every command; 0 when every expectation held, 1 at the first that did not.
  int Run();

 private:
  bool Execute(const ScenarioCommand& c);
  // nullopt when the condition that starts at word `at` of the command holds; otherwise what was
  // found instead.
  std::optional<std::string> Check(const ScenarioCommand& c, std::size_t at, bool moveCursor);
  void RunFrames(long count);
  bool RunAutoplay(const ScenarioCommand& c);
  bool RunSessionAutoplay(const ScenarioCommand& c);
  bool Fail(const ScenarioCommand& c, const std::string& why);
  void Trace(const ScenarioCommand& c) const;

  ScenarioScript script_;
  bool trace_;
  engine::LogCapture log_;
  std::size_t sentCursor_ = 0;
  std::size_t firstNonPref_ = 0;
  std::function<void()> beforeFrame_;
};

}  // namespace deckhand
