/*
 * Turns one host answer into a scene change. Start registers a callback; the answer's paths go
 * into PathArr, and LoadScene then steps one PackageOpening at a time, yielding a frame between
 * steps. ImageUpdate routines run beside it and touch only the fill image, so the loading never
 * waits for them. StartGame is reached only through the callback given to LoadScene, after the
 * loop has passed the whole list.
 */
#include "host/load_from_file_example.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/packages/package_cache.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"
#include "host/package_opening.h"

namespace deckhand {
namespace {

std::string NumberText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void LoadFromFileExample::Start() {
  engine::Log::Info("加载AB包");
  // The answer and the end of loading both come later, when this component may be gone, so the
  // lambdas hold a handle and look it up again instead of keeping `this`.
  engine::Handle<LoadFromFileExample> self = this;
  ClientIdeSystem::Control(ClientIde::ABPath, PathsCallback([self](const std::vector<std::string>& paths) {
                             LoadFromFileExample* loader = self.Get();
                             if (!loader || paths.empty()) return;
                             loader->PathArr = paths;
                             loader->StartCoroutine(loader->LoadScene([self] {
                               if (LoadFromFileExample* l = self.Get()) l->StartGame();
                             }));
                           }));
}

engine::Routine LoadFromFileExample::LoadScene(std::function<void()> action) {
  engine::PackageCache& cache = engine::PackageCache::Instance();
  while (!cache.ready()) co_await engine::NextFrame();
  // A copy: a later answer of the host may replace PathArr while this runs.
  const std::vector<std::string> paths = PathArr;
  const int total = static_cast<int>(paths.size());
  for (int n = 1; n <= total; ++n) {
    // Started before the empty-path test, so a skipped entry still moves the fill on.
    StartCoroutine(ImageUpdate(n, total));
    const std::string path = paths[static_cast<std::size_t>(n - 1)];
    if (path.empty()) continue;
    while (!cache.ready()) {
      engine::Log::Info("加载失败");
      co_await engine::NextFrame();
    }
    PackageOpening opening(path);
    while (!opening.Step()) co_await engine::NextFrame();
    // Step has already logged the error; returning here skips `action`, so StartGame does not run.
    if (!opening.error().empty()) {
      ShowFailure();
      co_return;
    }
  }
  action();
}

engine::Routine LoadFromFileExample::ImageUpdate(int count, int total) {
  float fill = 0;
  const float bound = static_cast<float>(count) / static_cast<float>(total);
  engine::Log::Info(std::to_string(count) + " " + std::to_string(total) + " " + NumberText(bound));
  // The test precedes the step, so the fill ends just past the bound: for 1 of 3 (about 0.333) it
  // runs seven times and stops at about 0.35.
  while (fill <= bound) {
    co_await engine::WaitSeconds(0.01f);
    fill += 0.05f;
    // Looked up after each wait, since the image can disappear meanwhile.
    if (engine::Image* image = LodingImage.Get()) image->SetFillAmount(fill);
  }
}

void LoadFromFileExample::ShowFailure() { ShowPackageFailure(LoadText.Get()); }

void LoadFromFileExample::StartGame() {
  engine::Log::Info("AB包加载完成");
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::LoadFromFileExample, engine::Component,
                            engine::Setting("PathArr", &deckhand::LoadFromFileExample::PathArr).ReadOnly(),
                            engine::Setting("sceneName", &deckhand::LoadFromFileExample::sceneName)
                                .Note("the scene loaded once every package is open; it may come from a package")
                                .Required(),
                            engine::Setting("LodingImage", &deckhand::LoadFromFileExample::LodingImage).Required(),
                            engine::Setting("LoadText", &deckhand::LoadFromFileExample::LoadText)
                                .Note("optional: the line that says when a package could not be opened"));
