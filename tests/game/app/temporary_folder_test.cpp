// A script's temporary folder: gone when the run ends well, and, when a run is killed from
// outside, removed by the next run that makes one, but never while its owner (or a launch it
// started) is alive.
#include "app/temporary_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace deckhand {
namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a folder of its own for each test, so the sweep for abandoned folders works
// only on what the test made and not on those of real runs.
class TemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "deckhand-tmpdir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    // An optional keeps an unset variable apart from an empty one, so TearDown can restore either
    // exactly.
    if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
    setenv("TMPDIR", base_.c_str(), 1);
  }
  void TearDown() override {
    if (oldTmp_) setenv("TMPDIR", oldTmp_->c_str(), 1);
    else unsetenv("TMPDIR");
    fs::remove_all(base_);
  }
  // A folder made by a process that then dies of `signal` without cleaning up; its path.
  fs::path MadeByAKilledRun(int signal) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      // Held by a bare pointer so that no destructor can remove the folder before the signal
      // arrives.
      TemporaryFolder* folder = new TemporaryFolder("deckhand-profile");  // never destroyed
      std::string path = folder->Path().string() + "\n";
      if (write(fds[1], path.data(), path.size()) < 0) _exit(2);
      // The process should end here. If it survived the signal, _exit(3) would make the
      // WIFSIGNALED check below fail.
      raise(signal);
      _exit(3);
    }
    // The parent has to close its own copy of the write end, or its read would wait forever if the
    // child died before writing.
    close(fds[1]);
    std::string path;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') path += c;
    close(fds[0]);
    int status = 0;
    // Once this returns the owner is truly gone, so callers may expect its folder to count as
    // abandoned.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return path;
  }
  fs::path base_;
  std::optional<std::string> oldTmp_;
};

TEST_F(TemporaryFolderTest, AFolderOfARunKilledFromOutsideGoesWithTheNextRunsFolder) {
  // SIGKILL cannot be caught, while SIGTERM could be; neither may leave a folder behind for good.
  for (int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::path left = MadeByAKilledRun(signal);
    // With an empty path, the next line would write its file into the working directory.
    ASSERT_FALSE(left.empty());
    // A file inside means that the sweep must remove a folder with contents, not just an empty
    // one.
    std::ofstream(left / "profile.sqlite") << "x";
    ASSERT_TRUE(fs::exists(left)) << "a killed run cannot clean up after itself";
    fs::path next;
    {
      TemporaryFolder fresh("deckhand-profile");
      // The path is kept outside the block so that it can be checked after the folder object is
      // destroyed.
      next = fresh.Path();
      EXPECT_FALSE(fs::exists(left)) << "its owner is gone";
      EXPECT_TRUE(fs::exists(next / TemporaryFolder::kOwnerLock));
    }
    EXPECT_FALSE(fs::exists(next)) << "a run that ends well removes its own";
  }
}

TEST_F(TemporaryFolderTest, FoldersInUseOrNotMadeHereAreLeftAlone) {
  TemporaryFolder alive("deckhand-profile");
  fs::create_directory(base_ / "deckhand-profile-nomark");  // no mark: being made, or not ours
  fs::create_directory(base_ / "deckhand-profile-extra-name");
  fs::path other = base_ / "deckhand-fishing-abcdef";  // another prefix
  fs::create_directory(other);
  // This folder has the owner's mark but no running owner, so only its different prefix keeps it
  // from being removed.
  std::ofstream(other / TemporaryFolder::kOwnerLock) << "";

  // The call returns the number of folders it removed.
  EXPECT_EQ(TemporaryFolder::RemoveAbandoned(base_, "deckhand-profile"), 0);
  EXPECT_TRUE(fs::exists(alive.Path())) << "its owner is alive";
  { TemporaryFolder second("deckhand-profile"); }
  EXPECT_TRUE(fs::exists(alive.Path()));
  EXPECT_TRUE(fs::exists(base_ / "deckhand-profile-nomark"));
  EXPECT_TRUE(fs::exists(base_ / "deckhand-profile-extra-name"));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(TemporaryFolderTest, ALaunchStartedByAKilledRunKeepsItsFolderUntilItEnds) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t owner = fork();
  if (owner == 0) {
    close(fds[0]);
    TemporaryFolder* folder = new TemporaryFolder("deckhand-profile");  // never destroyed
    const pid_t launch = fork();
    if (launch == 0) {
      // The launch replaces itself with a sleeping program, which ends after 30 seconds even if
      // the test stops before killing it.
      execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::string line = folder->Path().string() + " " + std::to_string(launch) + "\n";
    if (write(fds[1], line.data(), line.size()) < 0) _exit(2);
    raise(SIGKILL);
  }
  close(fds[1]);
  // Reading must stop at the newline. The sleeping launch inherited the write end of the pipe, so
  // end of file would not come until it exits.
  std::string line;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  close(fds[0]);
  waitpid(owner, nullptr, 0);
  // The line holds the path, one space and the process id, so splitting at the first space relies
  // on a temporary path without spaces.
  const fs::path folder = line.substr(0, line.find(' '));
  const pid_t launch = static_cast<pid_t>(std::stol(line.substr(line.find(' ') + 1)));
  EXPECT_EQ(TemporaryFolder::RemoveAbandoned(base_, "deckhand-profile"), 0) << "the launch still runs on it";
  EXPECT_TRUE(fs::exists(folder));
  kill(launch, SIGKILL);
  // The launch is not a child of this process, so waitpid cannot wait for it. Signal 0 only asks
  // whether the process still exists, and 200 tries of 10 ms limit the wait to about 2 seconds.
  for (int i = 0; i < 200 && kill(launch, 0) == 0; ++i) usleep(10000);  // reaped by init once its parent is gone
  EXPECT_EQ(TemporaryFolder::RemoveAbandoned(base_, "deckhand-profile"), 1);
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace deckhand
