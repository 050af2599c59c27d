#pragma once
// Kills a child process in the middle of a profile operation: the child opens the profile in
// `dir`, runs `operation`, and dies by SIGKILL right after the profile's `killAfter`-th write
// has been executed (the store's fault-injection point), or, with `killAfter` 0, right after the
// operation has returned. The parent's own profile connection is closed across the fork and
// opened again afterwards, with a fresh BrawnManager, so it reads what the child left on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/brawn_manager.h"
#include "engine/prefs/prefs.h"

namespace deckhand::testing {

enum class KillOutcome {
  Killed,    // died at the chosen moment
  Returned,  // the operation returned before making that many writes
  Failed,    // anything else (the profile did not open, the child died otherwise)
};

inline KillOutcome RunKilledAfterWrite(const std::filesystem::path& dir, int killAfter,
                                       const std::function<void()>& operation) {
  engine::Prefs::Reset();  // no SQLite connection may cross a fork
  const pid_t child = fork();
  if (child == 0) {
    if (engine::Prefs::Open(dir).InMemory()) _exit(20);
    BrawnManager::Reset();
    int writes = 0;
    engine::Prefs::Instance().afterWrite = [&writes, killAfter](std::string_view) {
      if (++writes == killAfter) raise(SIGKILL);
    };
    operation();
    if (killAfter == 0) raise(SIGKILL);
    _exit(10);
  }
  int status = 0;
  const bool waited = child > 0 && waitpid(child, &status, 0) == child;
  engine::Prefs::Open(dir);
  BrawnManager::Reset();
  if (!waited) return KillOutcome::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return KillOutcome::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 10) return KillOutcome::Returned;
  return KillOutcome::Failed;
}

}  // namespace deckhand::testing
