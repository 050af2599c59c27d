/*
 * Turns manifest text into a name and version, with size and nesting refused before the parser
 * runs. Both keys must then pass their own checks; the first fault fills `error` and ends the
 * parse.
 */
#include "engine/packages/package_manifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"

namespace engine {
std::optional<PackageManifest> PackageManifest::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "the manifest is " + std::to_string(text.size()) + " bytes, over 64 KiB";
    return std::nullopt;
  }
  if (FindJsonTooDeep(text) != std::string_view::npos) {
    error = "the manifest is " + JsonTooDeepReason();
    return std::nullopt;
  }
  auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error gives a discarded value, caught here.
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the manifest is not a JSON object";
    return std::nullopt;
  }
  PackageManifest m;
  bool hasName = false, hasVersion = false;
  for (auto& [key, value] : doc.items()) {
    if (key == "name") {
      const std::string* name = value.get_ptr<const std::string*>();
      // `get_ptr` gives null for a value that is not a string, so that test comes first.
      if (!name || name->empty() || name->size() > 64 ||
          name->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") != std::string::npos) {
        error = "the manifest's \"name\" must be 1 to 64 letters, digits, '.', '_' or '-'";
        return std::nullopt;
      }
      m.name = *name;
      hasName = true;
    } else if (key == "version") {
      // The upper bound keeps the value within `int` for the read below. 1.0 is refused as a
      // float, and an unsigned number too big for `long long` turns negative and fails the lower
      // bound.
      if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000000000) {
        error = "the manifest's \"version\" must be a whole number from 1";
        return std::nullopt;
      }
      m.version = value.get<int>();
      hasVersion = true;
    } else {
      // The key is cut to 64 bytes to keep the message short.
      error = "the manifest has the key \"" + key.substr(0, 64) + "\", which is not one (name, version)";
      return std::nullopt;
    }
  }
  if (!hasName || !hasVersion) {
    // When both are absent, "name" is the one reported.
    error = std::string("the manifest has no \"") + (hasName ? "version" : "name") + "\"";
    return std::nullopt;
  }
  return m;
}

}  // namespace engine
