/*
 * Passes on the first lines of a flood and reduces the rest to counts, using frame numbers to tell
 * where one run ends.
 */
#include "engine/core/repeated_warning.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
constexpr std::uint64_t kSummaryFrames = 600;
}  // namespace

void RepeatedWarning::Write(const std::string& line) {
  const std::uint64_t frame = Time::frameCount();
  // After a line in frame 10, one in frame 11 continues the run; one in frame 12 closes it first
  // and starts another.
  if (inRun_ && frame > lastFrame_ + 1) Flush();
  lastFrame_ = frame;
  if (!inRun_) {
    inRun_ = true;
    countedSince_ = frame;
    counted_ = 0;
    written_ = 0;
  }
  if (written_ < kWritten) {
    ++written_;
    Log::Warning(line);
    return;
  }
  ++counted_;
  if (frame >= countedSince_ + kSummaryFrames) {
    WriteCount(" so far");
    countedSince_ = frame;
    counted_ = 0;
  }
}

void RepeatedWarning::Flush() {
  if (!inRun_ || Time::frameCount() <= lastFrame_) return;
  if (counted_ > 0) WriteCount("");
  inRun_ = false;
  counted_ = 0;
}

void RepeatedWarning::WriteCount(const char* tail) {
  Log::Warning("... and " + std::to_string(counted_) + " more " + more_ + tail);
}

}  // namespace engine
