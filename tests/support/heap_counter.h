#pragma once
// Counts heap allocations through the global allocation functions, so a test or a benchmark can
// show that a frame allocates nothing once running. Include it in exactly one source of a program:
// it replaces the program's plain, nothrow and array forms of operator new and delete (all of them,
// so that a sanitizer's own allocator never frees what this one made, or the other way round).
// The aligned forms are left to the library; nothing in a frame uses them.
#include <atomic>
#include <cstdlib>
#include <new>

namespace heap_counter {
inline std::atomic<long> allocations{0};

inline void* Allocate(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace heap_counter

void* operator new(std::size_t size) {
  if (void* p = heap_counter::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = heap_counter::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return heap_counter::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return heap_counter::Allocate(size); }
// gcc takes these for a mismatch with the operator new above, which is the one that made them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
