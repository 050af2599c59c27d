#include "engine/prefs/profile_durability.h"

namespace engine {

// SQLite's commit has made the change durable already.
void ProfileCommitted() {}

}  // namespace engine
