// The desktop's package work: each job on a thread of its own (std::async).
#include "engine/packages/package_work.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/packages/package_content.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Scratch left by a process that has ended: "<prefix><pid>-<n>".
bool Abandoned(const std::string& name) {
  for (const char* prefix : {kPackageUnpackPrefix, kPackageDownloadPrefix}) {
    const std::string p = prefix;
    if (name.rfind(p, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + p.size(), nullptr, 10);
    if (pid <= 0) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
  }
  return false;
}

}  // namespace

std::string PackageScratchName(const char* prefix) {
  static std::atomic<unsigned> counter{0};
  return prefix + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::future<PackageUnpackResult> StartPackageUnpacking(PackageUnpackJob job) {
  return std::async(std::launch::async, [job = std::move(job)] {
    PackageUnpackResult r;
    auto drop = [&] {
      std::error_code ignored;
      if (job.removeArchive) fs::remove(job.archive, ignored);
    };
    auto opened = PackageArchive::Open(job.archive, job.limits, r.error);
    if (!opened) {
      drop();
      return r;
    }
    const fs::path scratch = job.entry.parent_path() / PackageScratchName(kPackageUnpackPrefix);
    std::error_code ec;
    fs::create_directories(job.entry.parent_path(), ec);
    if (!opened->ExtractTo(scratch, r.error, job.cancel.get())) {
      drop();
      return r;
    }
    drop();
    // Read here, off the frame: a package whose data the game would refuse is never cached.
    if (std::string fault = ScanPackageData(scratch); !fault.empty()) {
      std::error_code ignored;
      fs::remove_all(scratch, ignored);
      r.error = "has a data fault: " + fault;
      return r;
    }
    fs::rename(scratch, job.entry, ec);
    if (ec) {
      // Another run may have put the same version in place meanwhile: that one serves.
      std::error_code ignored;
      fs::remove_all(scratch, ignored);
      if (!fs::is_directory(job.entry, ignored)) {
        r.error = "cannot be put into the cache: " + ec.message();
        return r;
      }
    }
    r.manifest = opened->manifest();
    return r;
  });
}

std::future<std::string> StartPackageCachePreparation(fs::path packages) {
  return std::async(std::launch::async, [packages = std::move(packages)]() -> std::string {
    std::error_code ec;
    fs::create_directories(packages, ec);
    if (ec || !fs::is_directory(packages, ec)) return "cannot make the package cache folder " + packages.string() + ": " + ec.message();
    // Scratch of runs that ended half way (killed while unpacking or downloading).
    for (const auto& key : fs::directory_iterator(packages, ec)) {
      std::error_code inner;
      if (!key.is_directory(inner)) continue;
      for (const auto& item : fs::directory_iterator(key.path(), inner)) {
        if (Abandoned(item.path().filename().string())) {
          std::error_code ignored;
          fs::remove_all(item.path(), ignored);
        }
      }
    }
    return "";
  });
}

void LetGoOfPackageUnpacking(std::future<PackageUnpackResult>& work) {
  if (work.valid()) work.wait();
}

}  // namespace engine
