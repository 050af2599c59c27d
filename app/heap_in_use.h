#pragma once
// The bytes the program's heap holds for live allocations right now: what a long run watches to
// tell a leak or an ever-growing container from a heap that only keeps freed memory for reuse.
// Under AddressSanitizer the sanitizer's own count (freed blocks waiting in its quarantine are
// not live); otherwise glibc's count of bytes handed out, mapped blocks included.
#include <cstddef>

namespace deckhand {

std::size_t HeapInUseBytes();

}  // namespace deckhand
