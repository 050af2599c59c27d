/*
 * Starts this same executable once per launch with fork and exec, waits for each child before the
 * next, and stops at the first exit code other than 0. Every child gets the parent's own arguments
 * with the folders and its launch number appended, so options given to the first process reach all
 * of them.
 */
#include "app/launch_sequence.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace deckhand {
namespace {

// This program's own file; argv[0] where /proc is not there.
std::string SelfPath(const char* argv0) {
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink writes no terminating zero, so the string is built from the returned length.
  if (n > 0) return std::string(buf.data(), static_cast<size_t>(n));
  return argv0;
}

// Runs one launch and waits for it; its exit code, 1 when it could not start or died.
int RunLaunch(const std::string& self, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The parent's buffered lines go out first, so that they stand before the child's when both
  // write to one pipe.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "cannot start the next launch: %s\n", std::strerror(errno));
    return 1;
  }
  if (child == 0) {
    execv(self.c_str(), argv.data());
    std::fprintf(stderr, "cannot start %s: %s\n", self.c_str(), std::strerror(errno));
    // _exit leaves alone the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::fprintf(stderr, "the launch died of signal %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 1;
}

}  // namespace

int RunLaunchSequence(int argc, char** argv, const std::string& script, int launches, const std::string& profileDir,
                      const std::string& cacheDir) {
  const std::string self = SelfPath(argv[0]);
  for (int n = 1; n <= launches; ++n) {
    std::vector<std::string> args(argv, argv + argc);
    if (!profileDir.empty()) args.insert(args.end(), {"--profile-dir", profileDir});
    if (!cacheDir.empty()) args.insert(args.end(), {"--cache-dir", cacheDir});
    // A launch number other than 0 makes the child play that launch instead of starting a sequence
    // again.
    args.insert(args.end(), {"--launch", std::to_string(n)});
    const int rc = RunLaunch(self, std::move(args));
    if (rc != 0) {
      std::fprintf(stderr, "%s: launch %d of %d failed\n", script.c_str(), n, launches);
      return rc;
    }
  }
  return 0;
}

}  // namespace deckhand
