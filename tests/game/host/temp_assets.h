#pragma once
// A throw-away assets folder for tests that need their own scenes or templates; the real one is
// back when it goes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

namespace deckhand::testing {

class TempAssets {
 public:
  TempAssets() : previous_(engine::Resources::AssetsDir()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "deckhand-host-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    // The scene list is read on first use, so this must come before anything asks for it.
    engine::Resources::SetAssetsDir(dir_);
  }
  ~TempAssets() {
    engine::Resources::SetAssetsDir(previous_);
    engine::SceneManager::Reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace deckhand::testing
