#include "engine/prefs/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Current() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

// An unset or empty variable counts as absent.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Closing the store under an open batch would leave the batch writing to a closed store.
bool RefusedInBatch(const std::unique_ptr<KeyValueStore>& store, const char* what) {
  if (!store || !store->InBatch()) return false;
  Log::Error(std::string("Prefs::") + what + " was called inside a batch of profile changes; refused, the profile stays open.");
  return true;
}

}  // namespace

KeyValueStore& Prefs::Instance() {
  std::unique_ptr<KeyValueStore>& store = Current();
  if (!store) store = KeyValueStore::OpenInMemory();
  return *store;
}

KeyValueStore& Prefs::Open(const std::filesystem::path& dir) {
  std::unique_ptr<KeyValueStore>& store = Current();
  if (RefusedInBatch(store, "Open")) return *store;
  // Close first: reopening the same file must not leave two connections on it.
  store.reset();
  if (dir.empty()) {
    Log::Error("No profile folder is known; playing on with a temporary profile: changes will not be saved.");
    store = KeyValueStore::OpenInMemory();
  } else {
    store = KeyValueStore::Open(dir / kProfileFileName);
  }
  return *store;
}

void Prefs::Reset() {
  if (!RefusedInBatch(Current(), "Reset")) Current().reset();
}

std::filesystem::path DefaultProfileDir() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* data = Env("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::filesystem::path(data) / "deckhand";
  }
  const char* home = Env("HOME");
  if (home == nullptr) {
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr && *user->pw_dir != '\0') home = user->pw_dir;
  }
  if (home == nullptr) return {};
  return std::filesystem::path(home) / ".local" / "share" / "deckhand";
}

namespace {
const ResetRegistration prefsReset("Prefs", [] { Prefs::Reset(); });
}  // namespace

}  // namespace engine
