// The heap in live use on the web: Emscripten's malloc keeps the older mallinfo only.
#include <malloc.h>

#include "app/heap_in_use.h"

namespace deckhand {

std::size_t HeapInUseBytes() {
  const struct mallinfo info = mallinfo();
  return static_cast<std::size_t>(info.uordblks) + static_cast<std::size_t>(info.hblkhd);
}

}  // namespace deckhand
