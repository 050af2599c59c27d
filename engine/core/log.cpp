/*
 * Sends each line to the attached captures, then to the log file if one is open, then to the
 * console, which alone filters by level. Captures, loggers and console settings share one state
 * built on first use, so logging also works during static initialisation. The capture list has no
 * lock and the loggers are spdlog's single-threaded kind, so all calls must come from one thread.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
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
  std::shared_ptr<spdlog::logger> file;
};

// The text goes in as an argument to "{}", so braces inside it print as they stand.
void WriteTo(spdlog::logger& out, LogLevel level, std::string_view text) {
  switch (level) {
    case LogLevel::Detail: out.debug("{}", text); break;
    case LogLevel::Info: out.info("{}", text); break;
    case LogLevel::Warning: out.warn("{}", text); break;
    case LogLevel::Error: out.error("{}", text); break;
    case LogLevel::Off: break;
  }
}

// The order must match LogLevel, because LevelFromName casts the index: "warning" is at 2, which
// is LogLevel::Warning. The null ends its loop.
constexpr const char* kLevelNames[] = {"debug", "info", "warning", "error", "off", nullptr};

LogState& State() {
  static LogState state;
  if (!state.console) {
    state.console = spdlog::stderr_color_st("deckhand");
    state.console->set_pattern("[%^%l%$] %v");
    state.console->set_level(spdlog::level::trace);  // the filter is ours
  }
  return state;
}

}  // namespace

void Log::Detail(std::string_view text) { Write(LogLevel::Detail, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(text)});
  if (state.file) WriteTo(*state.file, level, text);
  if (!state.consoleEnabled || level < state.consoleLevel) return;
  WriteTo(*state.console, level, text);
}

bool Log::OpenFile(const std::string& path, std::string& error) {
  try {
    auto file = spdlog::basic_logger_st("deckhand-file", path);
    // spdlog refuses a second logger under a registered name, so without this drop a later
    // OpenFile would fail.
    spdlog::drop("deckhand-file");  // ours alone, not in spdlog's registry
    file->set_pattern("[%H:%M:%S.%e] [%l] %v");
    file->set_level(spdlog::level::trace);
    file->flush_on(spdlog::level::trace);  // a crash loses nothing written before it
    // Reached only once the new file is open, so a failed call leaves the earlier log file in use.
    State().file = std::move(file);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    error = e.what();
    return false;
  }
}

void Log::CloseFile() { State().file.reset(); }

const char* const* Log::LevelNames() { return kLevelNames; }

bool Log::LevelFromName(std::string_view name, LogLevel& out) {
  for (int i = 0; kLevelNames[i]; ++i) {
    if (name == kLevelNames[i]) {
      out = static_cast<LogLevel>(i);
      return true;
    }
  }
  return false;
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& caps = State().captures;
  // Removes by pointer, so captures may end in any order.
  caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not matches: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace engine
