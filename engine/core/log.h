#pragma once
// The engine's log: three levels (plain, warning, error) and a fourth below them, detail ("debug"), for
// lines a game writes on every step (a zone's stay line). Every line reaches any attached capture
// (tests and the scenario runner read them back) and the log file when one is open; the console
// shows the lines at or above its level (default: plain lines and up).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Detail, Info, Warning, Error, Off };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Detail(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not printed to the console (they still reach captures and the
  // log file). Off prints none.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
  // Every line from now on, whatever the console shows, is also appended to this file. False
  // (and the reason in `error`) when it cannot be opened.
  static bool OpenFile(const std::string& path, std::string& error);
  static void CloseFile();
  // "debug" (for Detail), "info", "warning", "error", "off": the names --log-level takes, and the
  // console's and the file's tags of the lines ("[debug] ...").
  static const char* const* LevelNames();
  static bool LevelFromName(std::string_view name, LogLevel& out);
};

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
