/*
 * Hands each log line to the attached captures and then, if the console is on and the level is
 * high enough, to a spdlog logger on stderr. One shared LogState holds the settings and the
 * capture list; a LogCapture enters itself there when constructed and leaves when destroyed.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
  std::vector<LogCapture*> captures;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
  static LogState state;
  // Created once: spdlog refuses a second logger of the same name.
  if (!state.console) {
    state.console = spdlog::stderr_color_st("deckhand");
    state.console->set_pattern("[%^%l%$] %v");
  }
  return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(text)});
  // Relies on LogLevel being declared from least to most severe.
  if (!state.consoleEnabled || level < state.consoleLevel) return;
  switch (level) {
    // The text goes in as an argument, so braces in it are not read as format fields.
    case LogLevel::Info: state.console->info("{}", text); break;
    case LogLevel::Warning: state.console->warn("{}", text); break;
    case LogLevel::Error: state.console->error("{}", text); break;
  }
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& caps = State().captures;
  // Removed by address, so captures may end in any order.
  caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  // Counts matching lines, not occurrences: a line holding the text twice adds one.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace engine
