#pragma once
// The threads this process runs now, as the kernel lists them (Linux). ThreadSanitizer's runtime
// starts a thread of its own beside the first one a program makes: one thread is made and joined
// before the first count, so that thread is on both sides of a comparison.
#include <chrono>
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

// A thread just joined may be listed a moment longer while the kernel finishes removing it: the
// count once it has come down to `expected`, or after two seconds, whichever is first.
inline int ThreadsInProcessOnceSettled(int expected) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int n = ThreadsInProcess();
  while (n > expected && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    n = ThreadsInProcess();
  }
  return n;
}

}  // namespace testsupport
