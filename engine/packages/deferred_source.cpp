// The desktop reads every screen's content from assets/: nothing is deferred.
#include "engine/packages/deferred_packages.h"

namespace engine {

std::string PlatformDeferredSource() { return ""; }

}  // namespace engine
