#pragma once
// The package cache: content packages by path, unpacked once into a folder of the cache and kept
// there under the version asked for, so that a later run takes them from the cache without
// reading or downloading the package again.
//
//   <cache>/packages/<key>/<version>/        the unpacked files (manifest.json, scenes/, ...)
//
// The cache folder is $XDG_CACHE_HOME/deckhand (else ~/.cache/deckhand) unless set. A path is a
// local file, a file:// URL or an http(s):// URL. The key of a URL is the URL; the key of a local
// file is the file with its size and time of change, so a rebuilt package is unpacked afresh.
// A remote package is downloaded into a scratch file of the cache (engine/net: a worker thread,
// time-outs, the archive size cap) and removed once unpacked.
// A package is unpacked into a scratch folder that is renamed into place only when whole: a
// failure half way (a damaged archive, a full disk, a lost connection) leaves nothing in the
// cache and nothing open.
//
//   auto request = PackageCache::Instance().Request(path, 1);
//   co_await WaitUntil([request] { return request->isDone(); });
//   if (!request->error().empty()) Log::Error(request->error()); else request->Open();
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_download.h"
#include "engine/packages/package_archive.h"
#include "engine/packages/package_work.h"

namespace engine {

class PackageRequest {
 public:
  ~PackageRequest();
  PackageRequest(const PackageRequest&) = delete;
  PackageRequest& operator=(const PackageRequest&) = delete;

  // Finished, well or not; polled once a frame by whoever waits.
  bool isDone();
  // Empty on success; otherwise one line naming the package path and the reason.
  const std::string& error() const { return error_; }
  // After a success: whether the package came from the cache (nothing read or downloaded), or
  // was downloaded now.
  bool fromCache() const { return fromCache_; }
  bool downloaded() const { return downloaded_; }
  const PackageManifest& manifest() const { return manifest_; }
  const std::filesystem::path& folder() const { return folder_; }
  const std::string& path() const { return path_; }

  // Opens a package fetched without error: its files resolve ahead of assets/ for the rest of the
  // run (Resources::AddPackageFolder). False, changing nothing, before that.
  bool Open();
  // Takes back an opened package whose content was refused: its files no longer resolve and its
  // copy leaves the cache, so that a later run reads the package again rather than trust it.
  void Withdraw();

 private:
  friend class PackageCache;
  PackageRequest() = default;
  void Fail(const std::string& why);
  void StartUnpacking(std::filesystem::path archive, bool removeArchive);
  // Calls off the transfer and the unpacking and waits for the unpacking to stop.
  void StopWork();

  using Unpacked = PackageUnpackResult;

  std::string path_;
  std::filesystem::path entry_;  // <cache>/packages/<key>/<version>
  std::filesystem::path folder_;
  bool done_ = false;
  bool fromCache_ = false;
  bool downloaded_ = false;
  std::string error_;
  PackageManifest manifest_;
  PackageLimits limits_;
  bool settleWork_ = false;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  std::future<Unpacked> unpacking_;
  HttpDownload download_;  // a remote package's transfer while it runs
};

class PackageCache {
 public:
  static PackageCache& Instance();
  // $XDG_CACHE_HOME/deckhand, else ~/.cache/deckhand.
  static std::filesystem::path DefaultFolder();

  // Before the first request (the program's --cache-dir, tests); the default folder otherwise.
  void SetFolder(std::filesystem::path folder);
  const std::filesystem::path& folder();
  // The cache is ready once its folder is made and scratch left by an earlier run is cleared.
  bool ready();
  void SetLimits(const PackageLimits& limits) { limits_ = limits; }
  void SetTimeouts(int connectMs, int totalMs) {
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
  }
  // Runs on simulated time (headless scripts): a request's poll waits for its reading and unpacking
  // to finish, so that they take no simulated time and a script runs alike on a busy machine.
  void SetSettleWork(bool settle) { settleWork_ = settle; }

  // Starts fetching `path` at `version`: taken from the cache when that version of it is there,
  // else read (or downloaded) and unpacked into it. Remote transfers are answered in the frame
  // loop (HttpDownload), so a remote request finishes over frames, never within this call.
  std::shared_ptr<PackageRequest> Request(const std::string& path, int version);

  static void Reset();
  // Stops the work running beside the main thread, waiting for it: each live request's
  // unpacking is called off (the request then fails) and the folder's preparation finishes. At
  // quit, before the cache's folder may go. Harmless when there is no cache.
  static void StopWork();

 private:
  void Prepare();

  std::filesystem::path folder_;
  bool folderSet_ = false;
  std::future<std::string> preparing_;  // the error making the folder, or ""
  bool prepared_ = false;
  std::string prepareError_;
  PackageLimits limits_;
  bool settleWork_ = false;
  int connectTimeoutMs_ = 10'000;
  int totalTimeoutMs_ = 300'000;  // a package may be large
  std::vector<std::weak_ptr<PackageRequest>> requests_;  // for StopWork; expired ones pruned
};

}  // namespace engine
