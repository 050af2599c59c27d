#pragma once
// The data of a content package, checked before it is used, as the data check checks assets/:
// a package is outside input, and a fault in it is refused with one line rather than found when
// its scene loads (which would end the game).
//
// - ScanPackageData reads every data file of an unpacked package as text and JSON only: the
//   depth limit, the syntax, and the number of objects each scene or template makes by itself
//   (ObjectBuilder::kMaxObjects). It makes nothing, so the unpacking worker runs it and a
//   13 MB scene costs the frame nothing.
// - CheckPackageContent, once the package is open (its templates resolve), builds each scene and
//   template without keeping it and loads each animation controller. Main thread.
// Each returns "" when every file passes, else one line naming the file and its fault.
#include <filesystem>
#include <string>

namespace engine {

std::string ScanPackageData(const std::filesystem::path& folder);
std::string CheckPackageContent(const std::filesystem::path& folder);

}  // namespace engine
