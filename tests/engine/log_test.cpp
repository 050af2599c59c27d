// The log's console level and its file: the console shows the lines at or above its level, while
// captures (the scenario runner's `expect log`) and the log file keep every line of every level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// A file that can't be opened gives an empty string, so the counts below come out as 0 instead of
// the test stopping here.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Log, TheConsoleShowsItsLevelAndUpWhileCapturesAndTheFileKeepEveryLine) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("deckhand-log-test-" + std::to_string(::getpid()) + ".log");
  std::string error;
  ASSERT_TRUE(Log::OpenFile(file.string(), error)) << error;
  // Lives through all the cases, so its counts add up: four cases with one line of each level make
  // 4.
  LogCapture capture;
  struct Case {
    LogLevel console;
    bool detailShown, infoShown, warningShown, errorShown;
  };
  const Case cases[] = {{LogLevel::Detail, true, true, true, true},
                        {LogLevel::Info, false, true, true, true},
                        {LogLevel::Warning, false, false, true, true},
                        {LogLevel::Off, false, false, false, false}};
  for (const Case& c : cases) {
    Log::SetConsoleLevel(c.console);
    ::testing::internal::CaptureStderr();
    Log::Detail("step line");
    Log::Info("plain line");
    Log::Warning("warning line");
    Log::Error("error line");
    const std::string console = ::testing::internal::GetCapturedStderr();
    const int level = static_cast<int>(c.console);
    EXPECT_EQ(console.find("step line") != std::string::npos, c.detailShown) << level << ": " << console;
    EXPECT_EQ(console.find("plain line") != std::string::npos, c.infoShown) << level << ": " << console;
    EXPECT_EQ(console.find("warning line") != std::string::npos, c.warningShown) << level << ": " << console;
    EXPECT_EQ(console.find("error line") != std::string::npos, c.errorShown) << level << ": " << console;
  }
  // The console level and the open file would outlast the test if not dealt with here. Closing
  // also has to come before ReadFile, so that no line is still in a buffer.
  Log::SetConsoleLevel(LogLevel::Info);
  Log::CloseFile();

  EXPECT_EQ(capture.Count("step line"), 4) << "a capture sees every line, whatever the console shows";
  EXPECT_EQ(capture.Count("error line"), 4);
  const std::string kept = ReadFile(file);
  // Removed before the counts are checked, so a failed check leaves no file behind.
  std::filesystem::remove(file);
  for (const char* line : {"[debug] step line", "[info] plain line", "[warning] warning line", "[error] error line"}) {
    std::size_t n = 0;
    // Each search goes on from one past the last match, so repeated lines are all counted. Lines
    // from Log::Detail carry the tag [debug] in the file.
    for (std::size_t at = kept.find(line); at != std::string::npos; at = kept.find(line, at + 1)) ++n;
    EXPECT_EQ(n, 4u) << line << " in the log file:\n" << kept;
  }
}

TEST(Log, AFileThatCannotBeOpenedSaysWhyAndTheLogGoesOn) {
  std::string error;
  // Linux lets nobody create folders under /proc, so the open fails whoever runs the test.
  EXPECT_FALSE(Log::OpenFile("/proc/no-such-folder/deckhand.log", error));
  EXPECT_FALSE(error.empty());
  LogCapture capture;
  Log::Info("still logged");
  EXPECT_TRUE(capture.Contains("still logged"));
}

TEST(Log, LevelNamesReadBackAsTheirLevels) {
  // The names end with a null pointer and stand in the order of the enum, so a name's index must
  // equal its level's value; a level added in the middle needs its name in the same place.
  for (int i = 0; Log::LevelNames()[i]; ++i) {
    LogLevel level = LogLevel::Error;
    ASSERT_TRUE(Log::LevelFromName(Log::LevelNames()[i], level));
    EXPECT_EQ(static_cast<int>(level), i);
  }
  LogLevel level = LogLevel::Info;
  EXPECT_FALSE(Log::LevelFromName("loud", level));
  EXPECT_EQ(level, LogLevel::Info) << "an unknown name leaves the level as it was";
}

}  // namespace
}  // namespace engine
