/*
 * Reads a whole regular file into a string under a size cap, or gives a reason for refusing. Read
 * opens the path once, checks type and size on the descriptor, then reads to the end while
 * checking the cap again on each block.
 */
#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string BoundedFile::SizeName(std::size_t bytes) {
  // A larger unit is used just when it divides evenly, so the name is exact: 1048576 gives "1
  // MiB", 1536 gives "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> BoundedFile::Read(const std::filesystem::path& file, std::size_t maxBytes,
                                             std::string& error) {
  // Non-blocking, so that opening a pipe with no writer does not hang before it is refused.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Closes the descriptor on every return below. The error texts are built before it runs, so
  // close cannot disturb the errno they use.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Opening a directory read-only succeeds on POSIX systems, so it has to be refused here.
  if (S_ISDIR(st.st_mode)) {
    error = "is a directory, not a file";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file (a device, a pipe or a socket)";
    return std::nullopt;
  }
  // A file of exactly `maxBytes` is accepted.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = "is " + std::to_string(st.st_size) + " bytes, over the " + SizeName(maxBytes) + " allowed";
    return std::nullopt;
  }
  std::string bytes;
  // Reserved after the size check, so the cap also bounds this allocation.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before any data came; that is no failure, so it is tried
      // again.
      if (errno == EINTR) continue;
      error = std::string("cannot be read: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same cap.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = "grew over the " + SizeName(maxBytes) + " allowed while it was read";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // An empty file gives an empty string, which differs from nullopt.
  return bytes;
}

}  // namespace engine
