#include "app/temporary_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace deckhand {
namespace {

constexpr std::size_t kUniqueChars = 6;  // mkdtemp's XXXXXX

// True when `name` is `prefix` followed by "-" and mkdtemp's six characters.
bool MadeWithPrefix(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 1 + kUniqueChars || name.compare(0, prefix.size(), prefix) != 0) return false;
  return name[prefix.size()] == '-';
}

// Removes the folder when its owner mark is there and nobody holds it; true when it did.
bool RemoveIfAbandoned(const std::filesystem::path& folder) {
  const std::string lock = (folder / TemporaryFolder::kOwnerLock).string();
  const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;  // no mark (yet): not ours to judge
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // its owner is alive
    ::close(fd);
    return false;
  }
  // Held through the removal, so a second sweeper finds it taken and leaves the folder to this one.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  ::close(fd);
  return !ec;
}

}  // namespace

int TemporaryFolder::RemoveAbandoned(const std::filesystem::path& base, const std::string& prefix) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    std::error_code kindError;
    if (entry.is_symlink(kindError) || !entry.is_directory(kindError)) continue;
    if (!MadeWithPrefix(entry.path().filename().string(), prefix)) continue;
    if (RemoveIfAbandoned(entry.path())) ++removed;
  }
  return removed;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  RemoveAbandoned(base, prefix);
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno));
  }
  path_ = pattern;
  // The mark is locked before it gets its name, so no sweeper ever finds it named and free. It is
  // left open across exec on purpose: the launches started from here hold it with this process.
  const std::string fresh = (path_ / (std::string(kOwnerLock) + ".new")).string();
  lockFd_ = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX) != 0 ||
      ::rename(fresh.c_str(), (path_ / kOwnerLock).string().c_str()) != 0) {
    const std::string why = std::strerror(errno);
    if (lockFd_ >= 0) ::close(lockFd_);
    std::filesystem::remove_all(path_, ec);
    throw std::runtime_error("cannot mark the temporary folder " + path_.string() + " as in use: " + why);
  }
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace deckhand
