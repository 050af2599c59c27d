/*
 * Shuts down downloads first, then package work, and finally resets the process-wide host link.
 */
#include "engine/platform/background_threads.h"

#include "engine/net/http_download.h"
#include "engine/packages/package_cache.h"
#include "engine/platform/host_link.h"

namespace engine {

void StopBackgroundThreads() {
  HttpDownload::Shutdown();
  PackageCache::StopWork();
  Host::Reset();
}

}  // namespace engine
