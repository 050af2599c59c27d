/*
 * Recycles coroutine frames through free lists indexed by size in 64-byte steps: Give parks an
 * ended frame on its list and Take pops the latest one, going to the heap when that list is empty
 * or the size is too big to pool.
 */
#include "engine/core/routine_frames.h"

#include <array>
#include <new>
#include <vector>

namespace engine::routine_frames {
namespace {

constexpr std::size_t kStep = 64;      // sizes are rounded up to this
constexpr std::size_t kClasses = 32;   // frames up to 2 KiB are kept; bigger ones are rare

struct FreeLists {
  std::array<std::vector<void*>, kClasses> lists;
  ~FreeLists() {
    for (auto& list : lists) {
      for (void* p : list) ::operator delete(p);
    }
  }
};

FreeLists& Lists() {
  static FreeLists lists;
  return lists;
}

// Rounds up: 65 bytes gives class 2, a 128-byte block, which fits any later frame of that class.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Take(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto& list = Lists().lists[c];
    if (!list.empty()) {
      void* p = list.back();
      list.pop_back();
      return p;
    }
    return ::operator new(c * kStep);
  }
  return ::operator new(size);
}

void Give(void* frame, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto& list = Lists().lists[c];
    if (list.size() < kKeptPerSize) {
      // Room for the full list is reserved once, so push_back below never reallocates and cannot
      // throw.
      if (list.capacity() == 0) {
        try {
          list.reserve(kKeptPerSize);
        } catch (const std::bad_alloc&) {
          ::operator delete(frame);
          return;
        }
      }
      list.push_back(frame);
      return;
    }
  }
  ::operator delete(frame);
}

}  // namespace engine::routine_frames
