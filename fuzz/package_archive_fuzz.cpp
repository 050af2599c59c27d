// Feeds the content package reader arbitrary archives from memory: the checks, the manifest and
// reading every accepted entry. An accepted archive must hold only names the checks pass and
// entries of their stated size. Sanitizers catch the rest.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/packages/package_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::PackageLimits limits;
  limits.maxEntryBytes = 1u << 20;
  limits.maxTotalBytes = 4u << 20;
  limits.maxEntries = 256;
  std::string error;
  auto archive = engine::PackageArchive::FromBytes(std::string(reinterpret_cast<const char*>(data), size), limits, error);
  if (!archive) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always a reason
    return 0;
  }
  if (archive->manifest().name.empty() || archive->manifest().version < 1) std::abort();
  for (const auto& entry : archive->entries()) {
    if (!engine::PackageArchive::CheckEntryName(entry.name).empty()) std::abort();
    if (entry.folder) continue;
    auto bytes = archive->ReadEntry(entry, error);
    if (bytes && bytes->size() != entry.size) std::abort();
  }
  return 0;
}
