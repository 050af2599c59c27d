/*
 * Counts presented frames and remembers the newest list's item count.
 */
#include "engine/render/null_backend.h"

namespace engine {

void NullBackend::Present(const DrawList& list, int, int) {
  ++frames_;
  lastItems_ = list.items.size();
}

}  // namespace engine
