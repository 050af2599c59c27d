#pragma once
// The manifest at the root of a content package, "manifest.json":
//   { "name": "NightSea", "version": 1 }
// `name` is 1 to 64 characters of letters, digits, '.', '_' and '-'; `version` a whole number from
// 1. Other keys are refused, so a typo is found when the package is made, not when it is used.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PackageManifest {
  static constexpr const char* kFileName = "manifest.json";
  static constexpr std::size_t kMaxBytes = 64u << 10;

  std::string name;
  int version = 0;

  // The manifest, or nullopt with `error` saying what is wrong with it.
  static std::optional<PackageManifest> Parse(std::string_view text, std::string& error);
};

}  // namespace engine
