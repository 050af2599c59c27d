// The web's package work: no threads, so an archive is unpacked in slices across frames
// (engine/platform/sliced_work.h): the archive is read and checked whole in one slice, then each
// slice writes one entry, and the folder is renamed into place when every entry is written. A
// request that goes (its cancel flag set) has its scratch removed at the next slice. The cache
// folder is kept in IndexedDB as the profile is (profile_storage.js): a package put into place is
// copied there, and scratch of a visit that ended half way is cleared when the cache gets ready.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>

#include "engine/packages/package_content.h"
#include "engine/packages/package_work.h"
#include "engine/platform/sliced_work.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Unpacking {
 public:
  explicit Unpacking(PackageUnpackJob job) : job_(std::move(job)) {}

  std::future<PackageUnpackResult> result() { return promise_.get_future(); }

  // One slice; true once the promise is kept.
  bool Step() {
    try {
      return StepUnguarded();
    } catch (const std::exception& e) {
      return Finish(std::string("cannot be unpacked: ") + e.what());
    }
  }

 private:
  bool StepUnguarded() {
    if (job_.cancel && job_.cancel->load()) return Finish("was given up");
    if (!archive_) {
      std::string error;
      archive_ = PackageArchive::Open(job_.archive, job_.limits, error);
      if (!archive_) return Finish(error);
      scratch_ = job_.entry.parent_path() / PackageScratchName(kPackageUnpackPrefix);
      std::error_code ec;
      fs::create_directories(job_.entry.parent_path(), ec);
      if (!fs::create_directory(scratch_, ec)) return Finish("cannot be unpacked: the folder " + scratch_.string() + " cannot be made");
      return false;
    }
    const auto& entries = archive_->entries();
    if (next_ < entries.size()) {
      const PackageArchive::Entry& e = entries[next_++];
      const fs::path target = scratch_ / (e.folder ? e.name.substr(0, e.name.size() - 1) : e.name);
      std::error_code ec;
      fs::create_directories(e.folder ? target : target.parent_path(), ec);
      if (ec) return Finish("cannot be unpacked: " + ec.message());
      if (e.folder) return false;
      std::string error;
      std::optional<std::string> bytes = archive_->ReadEntry(e, error);
      if (!bytes) return Finish(error);
      std::FILE* out = std::fopen(target.c_str(), "wbx");  // a fresh file only
      bool written = out && std::fwrite(bytes->data(), 1, bytes->size(), out) == bytes->size();
      if (out && std::fclose(out) != 0) written = false;
      if (!written) return Finish("cannot be unpacked: '" + e.name + "' cannot be written");
      return false;
    }
    // A package whose data the game would refuse is never cached.
    if (std::string fault = ScanPackageData(scratch_); !fault.empty()) return Finish("has a data fault: " + fault);
    std::error_code ec;
    fs::rename(scratch_, job_.entry, ec);
    if (ec) {
      if (!fs::is_directory(job_.entry, ec)) return Finish("cannot be put into the cache: " + ec.message());
    } else {
      scratch_.clear();  // it is the entry now
    }
    PackageUnpackResult r;
    r.manifest = archive_->manifest();
    Keep(std::move(r));
    // Once its scratch and the downloaded archive are gone, so that the copy finds no file vanish.
    EM_ASM({
      if (Module.deckhandPackageCache) Module.deckhandPackageCache.save();
    });
    return true;
  }

  bool Finish(std::string error) {
    PackageUnpackResult r;
    r.error = std::move(error);
    return Keep(std::move(r));
  }

  bool Keep(PackageUnpackResult r) {
    std::error_code ignored;
    if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
    if (job_.removeArchive) fs::remove(job_.archive, ignored);
    archive_.reset();
    promise_.set_value(std::move(r));
    return true;
  }

  PackageUnpackJob job_;
  std::promise<PackageUnpackResult> promise_;
  std::optional<PackageArchive> archive_;
  fs::path scratch_;
  std::size_t next_ = 0;
};

}  // namespace

std::string PackageScratchName(const char* prefix) {
  static unsigned counter = 0;
  return prefix + std::string("page-") + std::to_string(++counter);
}

std::future<PackageUnpackResult> StartPackageUnpacking(PackageUnpackJob job) {
  auto work = std::make_shared<Unpacking>(std::move(job));
  std::future<PackageUnpackResult> result = work->result();
  SlicedWork::Post([work] { return work->Step(); });
  return result;
}

// Scratch of earlier visits (a page closed while unpacking or downloading) goes; one page runs
// the game at a time on this storage.
std::future<std::string> StartPackageCachePreparation(fs::path packages) {
  std::promise<std::string> done;
  std::error_code ec;
  fs::create_directories(packages, ec);
  for (const fs::directory_entry& key : fs::directory_iterator(packages, ec)) {
    std::error_code each;
    for (const fs::directory_entry& item : fs::directory_iterator(key.path(), each)) {
      const std::string name = item.path().filename().string();
      if (name.rfind(kPackageUnpackPrefix, 0) == 0 || name.rfind(kPackageDownloadPrefix, 0) == 0) {
        fs::remove_all(item.path(), each);
      }
    }
  }
  done.set_value(ec || !fs::is_directory(packages, ec)
                     ? "cannot make the package cache folder " + packages.string() + ": " + ec.message()
                     : "");
  return done.get_future();
}

// The job sees the cancel flag at its next slice and cleans up; nothing to wait for.
void LetGoOfPackageUnpacking(std::future<PackageUnpackResult>&) {}

}  // namespace engine
