#pragma once
// A content package: a zip archive holding resource files under the same paths as assets/
// ("scenes/NightSea.json", "sprites/world/Moon.png", "sounds/Waves.wav") and a manifest at its
// root (package_manifest.h).
//
// A package comes from outside and is checked whole before a byte of it is written:
//  - every entry is a plain file or a folder below one of the resource folders (animations,
//    prefabs, scenes, sounds, sprites, ui) with a resource file's extension (.json, .png,
//    .jpg, .jpeg, .wav); names with "..", a leading '/', a backslash, a drive colon or control
//    characters are refused, and so are links, devices, encrypted entries and unknown compression;
//  - the archive's size, the number of entries, each entry's size and the total are capped;
//  - a damaged archive (truncated, a bad checksum, sizes that lie) is refused with one message.
// Nothing in a package is ever run: it holds data only, read by the loaders of assets/.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/package_manifest.h"

struct zip;

namespace engine {

struct PackageLimits {
  std::uint64_t maxArchiveBytes = 256ull << 20;
  std::size_t maxEntries = 4096;
  std::uint64_t maxEntryBytes = 32ull << 20;  // one file once extracted
  std::uint64_t maxTotalBytes = 256ull << 20;  // every file once extracted
};

class PackageArchive {
 public:
  struct Entry {
    std::string name;  // as in the archive, a folder ending in '/'
    std::uint64_t index = 0;
    std::uint64_t size = 0;  // extracted
    bool folder = false;
  };

  // Reads and checks the archive in `file`, or in `bytes` (kept by the archive). Nullopt with
  // `error` saying why it is refused, without the file's name.
  static std::optional<PackageArchive> Open(const std::filesystem::path& file, const PackageLimits& limits,
                                            std::string& error);
  static std::optional<PackageArchive> FromBytes(std::string bytes, const PackageLimits& limits, std::string& error);

  // The reason an entry name is refused, or "" when it is a resource file's (or folder's) name.
  static std::string CheckEntryName(std::string_view name);

  // Writes every file below `folder`, which must not exist yet. On a failure (a damaged entry, a
  // full disk, `cancel` set) what was written is removed and `error` says why.
  bool ExtractTo(const std::filesystem::path& folder, std::string& error,
                 const std::atomic<bool>* cancel = nullptr) const;
  // One checked file's bytes (the manifest, or a file for the fuzzer); nullopt with `error`.
  std::optional<std::string> ReadEntry(const Entry& entry, std::string& error) const;

  const PackageManifest& manifest() const { return manifest_; }
  const std::vector<Entry>& entries() const { return entries_; }

  PackageArchive(PackageArchive&&) noexcept;
  PackageArchive& operator=(PackageArchive&&) noexcept;
  ~PackageArchive();

 private:
  PackageArchive() = default;
  static std::optional<PackageArchive> Check(zip* archive, std::unique_ptr<std::string> bytes,
                                             const PackageLimits& limits, std::string& error);

  struct Closer {
    void operator()(zip* z) const;
  };
  std::unique_ptr<std::string> bytes_;  // the archive's bytes when read from memory; outlives zip_
  std::unique_ptr<zip, Closer> zip_;
  std::vector<Entry> entries_;
  PackageManifest manifest_;
};

}  // namespace engine
