#pragma once
// One content package fetched from the package cache, opened and its data checked, stepped once a
// frame by a loading screen: the request (cache or download and unpacking), then the package's
// data files one a frame, as the data check checks assets/. A package whose data has a fault is
// taken back out and out of the cache. Shared by the package loading scene and the screens whose
// content comes in a package when first needed.
//
//   PackageOpening opening(path);
//   while (!opening.Step()) co_await engine::NextFrame();
//   if (!opening.error().empty()) ...;  // already logged, one line
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/packages/package_cache.h"
#include "engine/ui/text.h"

namespace deckhand {

// Puts the line that a content package could not be opened on a loading screen's text, in the
// interface's language.
void ShowPackageFailure(engine::Text* text);

class PackageOpening {
 public:
  static constexpr int kPackageVersion = 1;  // the version kept in the cache

  explicit PackageOpening(std::string path) : path_(std::move(path)) {}

  // One step; true once finished, opened or refused.
  bool Step();
  // "" once opened and checked; else the line logged.
  const std::string& error() const { return error_; }
  // How far it is, 0 to 1: the transfer and unpacking up to one half, the checks the rest.
  float progress() const;

 private:
  bool Fail(std::string line);

  std::string path_;
  std::shared_ptr<engine::PackageRequest> request_;
  std::vector<std::filesystem::path> files_;
  std::size_t checked_ = 0;
  bool opened_ = false;
  bool done_ = false;
  std::string error_;
};

}  // namespace deckhand
