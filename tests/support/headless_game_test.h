#pragma once
// A test of the real game headless: the engine's services a frame needs (events, tweens,
// physics, a renderer that draws nothing) set up fresh before each test, with a seeded random
// stream, and everything reset after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"

namespace testsupport {

class HeadlessGameTest : public ::testing::Test {
 protected:
  // `width` 0 keeps the screen's size as the reset leaves it.
  explicit HeadlessGameTest(std::uint32_t seed, int width = 0, int height = 0)
      : seed_(seed), width_(width), height_(height) {}

  void SetUp() override {
    engine::ResetForTests();
    engine::Log::SetConsoleEnabled(false);
    if (width_ > 0) engine::Screen::SetSize(width_, height_);
    engine::EventSystem::Install();
    engine::InstallTweens();
    engine::InstallPhysics();
    engine::InstallRenderer(std::make_unique<engine::NullBackend>());
    engine::Random::Seed(seed_);
  }
  void TearDown() override {
    engine::ResetForTests();
    engine::Log::SetConsoleEnabled(true);
  }

 private:
  std::uint32_t seed_;
  int width_, height_;
};

}  // namespace testsupport
