#pragma once
// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp), removed with all it
// holds when the object goes.
//
// A run killed from outside (SIGTERM, SIGKILL, a time-out) never gets to remove its folder, so each
// folder carries its owner's mark: a lock on its file "owner.lock", which the system lets go when
// the owning process ends, however it ends. Making a folder first removes the folders of the same
// prefix whose owner is gone. A folder whose lock is held is never touched, and neither is one
// without the lock file (one being made at that moment, or one this code did not make). Processes
// started from the owner with exec keep the lock too, so the launches of a script that run on the
// folder keep it in use for as long as any of them runs.
#include <filesystem>
#include <string>

namespace deckhand {

class TemporaryFolder {
 public:
  static constexpr const char* kOwnerLock = "owner.lock";

  // Throws std::runtime_error when no folder can be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Removes the folders `prefix`-XXXXXX under `base` whose owner has ended; returns how many.
  static int RemoveAbandoned(const std::filesystem::path& base, const std::string& prefix);

 private:
  std::filesystem::path path_;
  int lockFd_ = -1;
};

}  // namespace deckhand
