#pragma once
// Reads a whole file named by a path: it must be a regular file (not a directory, a device such as
// /dev/zero or a pipe) of at most `maxBytes`. The checks are made on the opened file itself, so a
// path swapped between check and read cannot slip past them.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class BoundedFile {
 public:
  // The bytes; nullopt with `error` saying why not ("is a directory", "is 20971520 bytes, over
  // the 16 MiB allowed", "cannot be read: Permission denied"), without the path.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);
  // "16 MiB", "512 KiB", "100 bytes".
  static std::string SizeName(std::size_t bytes);
};

}  // namespace engine
