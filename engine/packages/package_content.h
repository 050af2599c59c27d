#pragma once
// The data of a content package, checked before it is used, as the data check checks assets/:
// a package is outside input, and a fault in it is refused with one line rather than found when
// its scene loads (which would end the game).
//
// - ScanPackageData reads every data file of an unpacked package as text and JSON only: the
//   depth limit, the syntax, and the number of objects each scene or template makes by itself
//   (ObjectBuilder::kMaxObjects). It makes nothing, so the unpacking worker runs it and a
//   13 MB scene costs the frame nothing.
//   A data file is at most kMaxPackageDataFileBytes: the game's largest is 33 KB, and whatever
//   the checks pass is parsed again on the main thread when it is used.
// - CheckPackageFile, once the package is open (its templates resolve), builds a scene or
//   template without keeping it, or loads an animation controller. Main thread; the loading scene
//   checks one file a frame (PackageDataFiles), so that the bar keeps moving.
// Each returns "" when the files pass, else one line naming the file and its fault.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::size_t kMaxPackageDataFileBytes = 2u << 20;

std::string ScanPackageData(const std::filesystem::path& folder);
// The package's data files (.json), in a fixed order.
std::vector<std::filesystem::path> PackageDataFiles(const std::filesystem::path& folder);
std::string CheckPackageFile(const std::filesystem::path& folder, const std::filesystem::path& file);
// Every file in turn, in one call (tools and tests).
std::string CheckPackageContent(const std::filesystem::path& folder);

}  // namespace engine
