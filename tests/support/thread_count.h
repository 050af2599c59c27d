#pragma once
// The threads this process runs now, as the kernel lists them (Linux). ThreadSanitizer's runtime
// starts a thread of its own beside the first one a program makes: one thread is made and joined
// before the first count, so that thread is on both sides of a comparison.
#include <filesystem>
#include <thread>

namespace testsupport {

inline int ThreadsInProcess() {
  [[maybe_unused]] static const bool sanitizerThreadUp = [] {
    std::thread([] {}).join();
    return true;
  }();
  int n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

}  // namespace testsupport
