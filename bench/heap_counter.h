#pragma once
// Counts heap allocations through operator new, so a benchmark can show that a frame allocates
// nothing once running. Include it in exactly one source of a benchmark program: it replaces the
// program's global allocation functions.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> heapAllocations{0};
}  // namespace bench

void* operator new(std::size_t size) {
  bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// gcc takes these for a mismatch with the operator new above, which is the one that made them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
