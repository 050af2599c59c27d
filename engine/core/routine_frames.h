#pragma once
// Storage for routine frames (the compiler's coroutine state): a frame that ends goes on a free
// list of its size, and the next routine of that size takes it, so a routine started on every hit
// of a fish allocates nothing once play is under way. Main thread only, as every routine is.
// At most kKeptPerSize frames of one size are kept; the rest go back to the heap.
#include <cstddef>

namespace engine::routine_frames {

inline constexpr std::size_t kKeptPerSize = 64;

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;

}  // namespace engine::routine_frames
