// The page's profile folder is an IndexedDB file system (engine/platform/web/profile_storage.js);
// each commit asks for a copy to IndexedDB, which runs in the background and, when one is already
// running, runs once more after it, so the last commit is always copied.
#include <emscripten/emscripten.h>

#include "engine/prefs/profile_durability.h"

namespace engine {

void ProfileCommitted() {
  EM_ASM({
    if (Module.deckhandProfile) Module.deckhandProfile.save();
  });
}

}  // namespace engine
