#pragma once
// A fresh world, profile, panel manager and record cache on the real loop, for the catch and
// shop tests. `UseTempAssets` swaps in a throw-away assets folder that borrows the named folders
// of the real one, so a test can add scenes or records of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/boat_control.h"
#include "core/brawn_manager.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/host_link.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"
#include "fishing/records.h"
#include "ui/ui_manager.h"

namespace deckhand::testing {

class FishingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    engine::HostLinkSystem::InstallInto(engine::World::Instance());
    engine::EventSystem::Install();
    engine::InstallTweens();
  }
  void TearDown() override {
    ResetAll();
    if (!tempDir_.empty()) {
      engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
      engine::SceneManager::Reset();
      std::error_code ec;
      std::filesystem::remove_all(tempDir_, ec);
    }
  }

  static void ResetAll() { engine::ResetForTests(); }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Instance().Frame(1.0f / 60.0f);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  void UseTempAssets(std::initializer_list<const char*> borrowed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "deckhand-fishing-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tempDir_ = pattern;
    const std::filesystem::path real = DECKHAND_ASSETS_DIR;
    for (const char* folder : borrowed) {
      std::filesystem::create_directory_symlink(real / folder, tempDir_ / folder);
    }
    engine::Resources::SetAssetsDir(tempDir_);
    engine::SceneManager::Reset();
  }
  // Never into a borrowed folder: that would write into the real assets.
  void WriteAsset(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = tempDir_ / relative;
    ASSERT_FALSE(std::filesystem::is_symlink(tempDir_ / *std::filesystem::path(relative).begin())) << relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  engine::LogCapture log;

 private:
  std::filesystem::path tempDir_;
};

}  // namespace deckhand::testing
