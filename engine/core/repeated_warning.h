#pragma once
// A warning that can come in floods (a host writing random bytes to the pipe: every line a
// message for no method): the first kWritten of a run are written, the rest are counted and
// written as one line when the run ends (a frame goes by without one), and every 600 frames while
// it lasts.
// Main thread.
#include <cstdint>
#include <string>

namespace engine {

class RepeatedWarning {
 public:
  static constexpr int kWritten = 10;

  // `more` names the rest of a run: "... and 41 more <more>".
  explicit RepeatedWarning(std::string more) : more_(std::move(more)) {}

  void Write(const std::string& line);
  // Called once a frame by the owner: writes the count of a run that has ended.
  void Flush();

 private:
  void WriteCount(const char* tail);

  std::string more_;
  bool inRun_ = false;
  std::uint64_t lastFrame_ = 0;
  std::uint64_t countedSince_ = 0;  // the frame the running count started
  std::uint64_t counted_ = 0;
  int written_ = 0;
};

}  // namespace engine
