/*
 * Fetches content packages and keeps them unpacked on disk, with one folder per origin and version
 * below folder()/packages. PackageCache::Request settles at once what it can, a refusal or a
 * cached copy, and otherwise starts an unpacking, for a URL after a download. The caller then
 * polls isDone, which takes over the unpacker's result, and calls Open to hand the folder to
 * Resources; Withdraw takes it back and deletes the copy. The cache holds its requests weakly, so
 * a request dropped by its last owner stops its own work.
 */
#include "engine/packages/package_cache.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/packages/package_work.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<PackageCache>& InstanceRef() {
  static std::unique_ptr<PackageCache> cache;
  return cache;
}

// The result names folders on disk: a change to the constants or the steps would leave cached
// copies unfound. Bytes are taken unsigned, so text beyond ASCII hashes alike whether char is
// signed or not.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// "NightSea.zip-3f0c5a1b2d4e6f70": readable, and distinct for distinct keys.
std::string KeyFolderName(const std::string& lastSegment, const std::string& keyText) {
  std::string stem;
  for (char c : lastSegment.substr(0, 40)) stem += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') ? c : '_';
  // Keeps the folder's name from being empty or starting with a dot: ".zip" becomes "package.zip",
  // and "" becomes "package".
  if (stem.empty() || stem[0] == '.') stem = "package" + stem;
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(keyText)));
  return stem + "-" + hash;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" gives 2 * 16 + 0 = 32, a space. A '%' without two hexadecimal digits after it, as in
// "50%", stays as it is.
std::string PercentDecoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Location {
  enum class Kind { Local, Remote, Refused } kind = Kind::Local;
  fs::path file;        // Local
  std::string url;      // Remote
  std::string refusal;  // Refused
};

// A local path, a file:// URL or an http(s) URL; any other scheme is refused.
Location Locate(const std::string& path) {
  Location where;
  const std::size_t sep = path.find("://");
  if (sep != std::string::npos && sep > 0 && std::isalpha(static_cast<unsigned char>(path[0])) &&
      std::all_of(path.begin(), path.begin() + static_cast<long>(sep),
                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-'; })) {
    std::string scheme = path.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") {
      where.kind = Location::Kind::Remote;
      where.url = path;
    } else if (scheme == "file") {
      std::string rest = path.substr(sep + 3);
      // Nine of the ten matched characters go, so the '/' stays: "localhost/tmp/a.zip" becomes
      // "/tmp/a.zip". A rest that does not start with '/' begins with a host's name and is refused
      // next.
      if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
      if (rest.empty() || rest[0] != '/') {
        where.kind = Location::Kind::Refused;
        where.refusal = "is a file URL of another machine";
      } else {
        where.file = PercentDecoded(rest);
      }
    } else {
      where.kind = Location::Kind::Refused;
      where.refusal = "has the scheme '" + scheme.substr(0, 16) + "': only local files and http(s) URLs are read";
    }
    return where;
  }
  where.file = path;
  return where;
}

std::string LastSegment(std::string s) {
  // Cut first, so that a '/' inside a query does not count: "NightSea.zip?v=a/b" gives
  // "NightSea.zip".
  s = s.substr(0, s.find_first_of("?#"));
  while (!s.empty() && s.back() == '/') s.pop_back();
  const std::size_t slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

}  // namespace

// ---- PackageRequest

PackageRequest::~PackageRequest() { StopWork(); }

// Called by the destructor and by PackageCache::StopWork, so possibly twice. A request stopped
// during its download never becomes done, since the dropped callback was to start the unpacking.
void PackageRequest::StopWork() {
  cancel_->store(true);
  download_.Cancel();
  LetGoOfPackageUnpacking(unpacking_);
}

void PackageRequest::Fail(const std::string& why) {
  error_ = "package '" + path_.substr(0, 200) + "' " + why;
  done_ = true;
}

// To be called until it returns true, as nothing else collects the unpacker's result. With
// settleWork_ it blocks for the unpacking, though not for a download. Both outcomes set done_, so
// get() is reached once.
bool PackageRequest::isDone() {
  if (done_) return true;
  if (settleWork_ && unpacking_.valid()) unpacking_.wait();
  if (unpacking_.valid() && unpacking_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Unpacked r = unpacking_.get();
    if (!r.error.empty()) {
      Fail(r.error);
    } else {
      manifest_ = std::move(r.manifest);
      folder_ = entry_;
      done_ = true;
    }
  }
  return done_;
}

void PackageRequest::StartUnpacking(fs::path archive, bool removeArchive) {
  unpacking_ = StartPackageUnpacking({std::move(archive), entry_, limits_, cancel_, removeArchive});
}

bool PackageRequest::Open() {
  if (!isDone() || !error_.empty()) return false;
  Resources::AddPackageFolder(folder_);
  const std::string source = fromCache_ ? " from the cache"
                             : (downloaded_ ? ", downloaded from '" : " from '") + path_.substr(0, 200) + "'";
  Log::Info("package '" + manifest_.name + "' (version " + std::to_string(manifest_.version) + ") opened" + source +
            ": " + folder_.string());
  return true;
}

void PackageRequest::Withdraw() {
  if (folder_.empty()) return;
  Resources::RemovePackageFolder(folder_);
  // Renamed out of the way first, so that a kill half way through leaves no half copy as the version.
  std::error_code ec;
  const fs::path gone = entry_.parent_path() / PackageScratchName(kPackageUnpackPrefix);
  fs::rename(entry_, gone, ec);
  // If the rename failed, the copy is deleted where it stands.
  fs::remove_all(ec ? entry_ : gone, ec);
  fs::remove(entry_.parent_path(), ec);  // the key's folder, when nothing else is in it
  folder_.clear();
}

// ---- PackageCache

PackageCache& PackageCache::Instance() {
  auto& cache = InstanceRef();
  if (!cache) cache.reset(new PackageCache());
  return *cache;
}

fs::path PackageCache::DefaultFolder() {
  // The XDG rules ignore a relative XDG_CACHE_HOME.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    return fs::path(cache) / "deckhand";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return fs::path(home) / ".cache" / "deckhand";
  }
  return fs::temp_directory_path() / "deckhand-cache";
}

// Waits first, since a running preparation still works on the old folder. The next ready()
// prepares the new one; requests already made keep their path in the old.
void PackageCache::SetFolder(fs::path folder) {
  if (preparing_.valid()) preparing_.wait();
  folder_ = std::move(folder);
  folderSet_ = true;
  preparing_ = {};
  prepared_ = false;
  prepareError_.clear();
}

const fs::path& PackageCache::folder() {
  if (!folderSet_) {
    folder_ = DefaultFolder();
    folderSet_ = true;
  }
  return folder_;
}

void PackageCache::Prepare() { preparing_ = StartPackageCachePreparation(folder() / "packages"); }

// True means that the preparation has ended, not that it went well: prepareError_ tells that. The
// first call starts it, so without settleWork_ the caller has to ask again later.
bool PackageCache::ready() {
  if (prepared_) return true;
  if (!preparing_.valid()) Prepare();
  if (settleWork_) preparing_.wait();
  if (preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  prepareError_ = preparing_.get();
  prepared_ = true;
  return true;
}

// Never returns null: a failure found here comes back as a finished request that carries its
// error.
std::shared_ptr<PackageRequest> PackageCache::Request(const std::string& path, int version) {
  std::shared_ptr<PackageRequest> request(new PackageRequest());
  // Without this the list would grow with each call, as it keeps an entry for requests long gone.
  std::erase_if(requests_, [](const std::weak_ptr<PackageRequest>& r) { return r.expired(); });
  requests_.push_back(request);
  request->path_ = path;
  request->limits_ = limits_;
  request->settleWork_ = settleWork_;
  if (settleWork_ && preparing_.valid()) preparing_.wait();
  // Without settleWork_ nothing waits here: a request made before ready() is true fails for good
  // and must be made anew.
  if (!ready()) {
    request->Fail("cannot be fetched: the package cache is not ready");
    return request;
  }
  if (!prepareError_.empty()) {
    request->Fail("cannot be fetched: " + prepareError_);
    return request;
  }
  if (path.empty()) {
    request->Fail("has no path");
    return request;
  }
  if (version < 1) {
    request->Fail("is asked for at version " + std::to_string(version) + ": versions count from 1");
    return request;
  }
  const Location where = Locate(path);
  std::string keyText, last;
  switch (where.kind) {
    case Location::Kind::Refused:
      request->Fail(where.refusal);
      return request;
    case Location::Kind::Remote:
      // A copy is found again by URL and version alone, so new content needs a new URL, such as
      // the "?v=" ending from DeferredPackages::PathOf.
      keyText = where.url;
      last = LastSegment(where.url.substr(where.url.find("://") + 3));
      break;
    case Location::Kind::Local: {
      std::error_code ec;
      const fs::path file = fs::absolute(where.file, ec);
      // Each call runs only while ec is clear, so the single test below reports the first failure.
      const auto size = ec ? 0 : fs::file_size(file, ec);
      const auto changed = ec ? fs::file_time_type{} : fs::last_write_time(file, ec);
      if (ec) {
        request->Fail("cannot be read: " + ec.message());
        return request;
      }
      // Size and time are in the key, so a changed file gets a fresh folder. The line breaks keep
      // size 12 with time 3 apart from size 1 with time 23.
      keyText = file.string() + "\n" + std::to_string(size) + "\n" + std::to_string(changed.time_since_epoch().count());
      last = file.filename().string();
      break;
    }
  }
  request->entry_ = folder() / "packages" / KeyFolderName(last, keyText) / std::to_string(version);

  std::error_code ec;
  if (fs::is_directory(request->entry_, ec)) {
    std::string error;
    auto text = BoundedFile::Read(request->entry_ / PackageManifest::kFileName, PackageManifest::kMaxBytes, error);
    auto manifest = text ? PackageManifest::Parse(*text, error) : std::nullopt;
    if (manifest) {
      request->manifest_ = std::move(*manifest);
      request->folder_ = request->entry_;
      request->fromCache_ = true;
      request->done_ = true;
      return request;
    }
    // A cached copy that lost its manifest is not trusted: fetch it again.
    fs::remove_all(request->entry_, ec);
  }
  if (where.kind == Location::Kind::Local) {
    request->StartUnpacking(where.file, /*removeArchive=*/false);
  } else {
    const fs::path download = request->entry_.parent_path() / (PackageScratchName(kPackageDownloadPrefix) + ".zip");
    fs::create_directories(download.parent_path(), ec);
    if (ec) {
      request->Fail("cannot be downloaded: " + ec.message());
      return request;
    }
    HttpRequest get;
    get.url = where.url;
    get.maxBytes = static_cast<std::size_t>(limits_.maxArchiveBytes);
    get.connectTimeoutMs = connectTimeoutMs_;
    get.totalTimeoutMs = totalTimeoutMs_;
    get.file = download;
    // The ticket lives in the request and is cancelled with it: the callback never outlives it.
    PackageRequest* self = request.get();
    // The callback holds a plain pointer: a shared one, kept by the request's own ticket, would
    // hold the request alive, and dropping it would no longer cancel the transfer.
    request->download_ = HttpDownload::Start(get, [self, download](HttpResult& result) {
      if (!result.ok()) {
        std::error_code ignored;
        fs::remove(download, ignored);
        self->Fail("cannot be downloaded: " + result.error);
        return;
      }
      self->downloaded_ = true;
      self->StartUnpacking(download, /*removeArchive=*/true);
    });
  }
  return request;
}

// Requests still held elsewhere live on, as the cache does not own them; the next Instance() makes
// a new cache.
void PackageCache::Reset() { InstanceRef().reset(); }

// Requests are told to stop, but the preparation is waited for, as it was given no cancel flag.
void PackageCache::StopWork() {
  PackageCache* cache = InstanceRef().get();
  if (!cache) return;
  for (const auto& weak : cache->requests_) {
    if (auto request = weak.lock()) request->StopWork();
  }
  if (cache->preparing_.valid()) cache->preparing_.wait();
}

namespace {
const ResetRegistration packageCacheReset("PackageCache", [] { PackageCache::Reset(); });
}  // namespace

}  // namespace engine
