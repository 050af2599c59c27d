#include "app/heap_in_use.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define DECKHAND_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DECKHAND_ASAN 1
#endif
#endif

#ifdef DECKHAND_ASAN
// The sanitizer runtime's count of bytes in live allocations (gcc's and clang's runtimes both have
// it; only clang installs the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace deckhand {

std::size_t HeapInUseBytes() {
#ifdef DECKHAND_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace deckhand
