#pragma once
// The game's profile (coins, stamina, upgrade levels, flags): one process-wide KeyValueStore.
//
// The program calls Prefs::Open(dir) once at start, with --profile-dir or DefaultProfileDir().
// Until something is opened, Instance() hands out an in-memory store that is never saved, so tests
// and tools that never call Open cannot touch the player's real profile.
// Changes that belong together (coins paid and a level raised) go in one Prefs::Batch: they are
// committed together before it returns, or none of them is.
// Main thread only. Open and Reset invalidate references returned earlier; inside a batch they
// are refused.
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/prefs/key_value_store.h"

namespace engine {

inline constexpr std::string_view kProfileFileName = "profile.sqlite";

class Prefs {
 public:
  // The open store; an unsaved in-memory one if nothing was opened.
  static KeyValueStore& Instance();
  // Closes the current store and opens dir/profile.sqlite (see KeyValueStore::Open for what
  // happens to a bad file). An empty dir gives an in-memory store and an error line.
  static KeyValueStore& Open(const std::filesystem::path& dir);
  // Closes the store; the next Instance() is a fresh in-memory one.
  static void Reset();
  // KeyValueStore::Batch on the open store: true once every change in `body` is committed.
  static bool Batch(const std::function<void()>& body) { return Instance().Batch(body); }
};

// $XDG_DATA_HOME/deckhand, else ~/.local/share/deckhand. Empty if no home folder is known.
std::filesystem::path DefaultProfileDir();

}  // namespace engine
