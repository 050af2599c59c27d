#pragma once
// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp), removed with all it
// holds when the object goes.
#include <filesystem>
#include <string>

namespace deckhand {

class TemporaryFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace deckhand
