#pragma once
// The package cache's slow work, off the frame: unpacking an archive into the cache and making the
// cache folder ready. On the desktop each runs on a thread of its own (package_work.cpp); the web
// has none and runs them in slices across frames (package_work_web.cpp, engine/platform/sliced_work.h).
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "engine/packages/package_archive.h"

namespace engine {

struct PackageUnpackJob {
  std::filesystem::path archive;
  std::filesystem::path entry;  // <cache>/packages/<key>/<version>, renamed into place when whole
  PackageLimits limits;
  std::shared_ptr<std::atomic<bool>> cancel;
  bool removeArchive = false;  // a downloaded archive goes once read
};

struct PackageUnpackResult {
  std::string error;
  PackageManifest manifest;
};

std::future<PackageUnpackResult> StartPackageUnpacking(PackageUnpackJob job);
// Makes `packages` and clears scratch left by runs that ended half way; the error, or "".
std::future<std::string> StartPackageCachePreparation(std::filesystem::path packages);
// The request goes (its cancel flag is set): waits for a thread to end, where there is one.
void LetGoOfPackageUnpacking(std::future<PackageUnpackResult>& work);

// A name for scratch files no other request (of this process or another) uses.
std::string PackageScratchName(const char* prefix);
inline constexpr const char* kPackageUnpackPrefix = ".unpack-";
inline constexpr const char* kPackageDownloadPrefix = ".download-";

}  // namespace engine
