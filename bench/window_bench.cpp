// The window's frame rate and memory in the hub, against a bare SDL loop replaying the game's own
// frame (bench/bare_sdl.c replay):
//   window_bench game FRAMES REPLAY   the real hub in a 1280x720 window with the default
//                                     renderer, vsync off, 20 fish and a dive under way; after
//                                     a warm-up it times FRAMES frames (update, physics, draw
//                                     list, present), writes its last frame to REPLAY (the
//                                     pictures' files, the triangles the renderer makes of each
//                                     quad and line, the texts with their font) and prints
//                                     "fps N rss_kb N" (peak resident memory of the process).
//   window_bench flow SECONDS DIR     the real flow through the real window loop at 60 Hz: the
//                                     start scene (the music starts) to the menu, left
//                                     untouched, then Play to the boat (the deck idle), a
//                                     dive steered left and right, and the fish table waiting;
//                                     each screen settles and is then measured for SECONDS,
//                                     printing "phase NAME cpu_pct N presented_fps N frames_fps N"
//                                     (processor time of every thread, the renderer's included,
//                                     over wall time) and writing its last frame to DIR/NAME.txt;
//                                     at the end "rss_kb N", the peak over the whole flow.
// scripts/bench.sh runs the replay with `bare_sdl replay REPLAY FRAMES` (and each screen of the
// flow with `bare_sdl paced DIR/NAME.txt SECONDS RATE` at the game's presented rate) in a process
// of its own, so both figures come from the same machine minute, each process holding only what
// it drew.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "game_world.h"
#include "app/engine_setup.h"
#include "app/host_sim/host_links.h"
#include "engine/platform/host_link.h"
#include "app/window_loop.h"
#include "fishing/player_inventory.h"
#include "fishing/records.h"
#include "ui/panels/main_panel.h"
#include "engine/ui/button.h"
#include <ctime>
#include <malloc.h>
#include <functional>
#include <vector>
#include "core/brawn_manager.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/font_library.h"
#include "engine/render/line_mesher.h"
#include "engine/render/quad_mesher.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer_backend.h"
#include "fishing/hook_launcher.h"
#include "fishing/object_spawner.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace {

using deckhand::HookLauncher;
using State = HookLauncher::HookLauncherState;

constexpr float kFrame = 1.0f / 60;

long RssNowKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Steer(long frame) {
  deckhand::GamePanel* hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
  bool right = (frame / 40) % 2 == 0;
  hud->HoldRight(right);
  hud->HoldLeft(!right);
}

HookLauncher* DivingHub() {
  engine::World& world = engine::World::Instance();
  engine::SceneManager::LoadSceneNow("GameScene");
  world.Frame(kFrame);
  auto* launcher = world.FindObjectOfType<HookLauncher>();
  launcher->setLauncherState(State::Idle);
  deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
  for (auto* s : world.FindObjectsOfType<deckhand::ObjectSpawner>()) {
    s->maximumInstance = 0;
    if (s->gameObject().name == "DeepFishSpawner") {
      s->maximumInstance = 20;
      for (int i = 0; i < 20; ++i) s->SpawnObject();
    }
  }
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  bench::FireLongDive(*launcher);
  return launcher;
}

// The frame as the bare loop replays it: one record per draw, in order.
bool WriteReplay(const engine::DrawList& list, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const engine::Color& c = list.clearColor;
  out << "clear " << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a << '\n';
  if (engine::FontLibrary::Instance().available()) out << "font " << engine::FontLibrary::Instance().file() << '\n';
  std::map<std::uint64_t, int> textures;
  engine::QuadMesher quads;
  engine::LineMesher lines;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  auto writeGeometry = [&](int texture) {
    out << "geo " << texture << ' ' << vertices.size() << ' ' << indices.size() << '\n';
    for (const SDL_Vertex& v : vertices) {
      out << v.position.x << ' ' << v.position.y << ' ' << int{v.color.r} << ' ' << int{v.color.g} << ' '
          << int{v.color.b} << ' ' << int{v.color.a} << ' ' << v.tex_coord.x << ' ' << v.tex_coord.y << '\n';
    }
    for (int i : indices) out << i << ' ';
    out << '\n';
  };
  for (const engine::DrawItem& item : list.items) {
    vertices.clear();
    indices.clear();
    switch (item.kind) {
      case engine::DrawItem::Kind::Quad: {
        const engine::DrawQuad& q = item.quad;
        int texture = -1, tw = 0, th = 0;
        if (q.sprite) {
          auto file = engine::Resources::FileFor(q.sprite.picture->name(), {".png", ".jpg", ".jpeg"});
          if (!file) continue;  // a picture made in memory: nothing the bare loop can load
          auto [it, added] = textures.emplace(q.sprite.picture->id(), static_cast<int>(textures.size()));
          if (added) out << "tex " << file->string() << '\n';
          texture = it->second;
          tw = q.sprite.picture->width();
          th = q.sprite.picture->height();
        }
        quads.Build(q, tw, th, vertices, indices);
        writeGeometry(texture);
        break;
      }
      case engine::DrawItem::Kind::Line:
        lines.Build(item.line, vertices, indices);
        writeGeometry(-1);
        break;
      case engine::DrawItem::Kind::Text: {
        const engine::DrawText& t = item.text;
        auto channel = [](float v) { return static_cast<int>(std::lround(engine::Clamp01(v) * 255)); };
        out << "text " << static_cast<int>(std::lround(t.fontSize)) << ' ' << (t.bold ? 1 : 0) << ' '
            << channel(t.color.r) << ' ' << channel(t.color.g) << ' ' << channel(t.color.b) << ' '
            << channel(t.color.a) << ' ' << t.screenRect.x << ' ' << t.screenRect.y << ' ' << t.screenRect.width
            << ' ' << t.screenRect.height << ' ' << (t.wrap ? 1 : 0) << ' ' << t.text.size() << ' ' << t.text
            << '\n';
        break;
      }
    }
  }
  return static_cast<bool>(out);
}

int RunGame(int frames, const std::string& replay) {
  bench::FreshGameWorld();
  engine::WindowOptions options;
  options.vsync = false;
  engine::Window window(options);
  if (!window.isOpen()) {
    std::fprintf(stderr, "window_bench: no window\n");
    return 1;
  }
  engine::InstallRenderer(window.CreateBackend());
  engine::World& world = engine::World::Instance();
  DivingHub();
  long frame = 0;
  auto run = [&](int count) {
    for (int i = 0; i < count; ++i) {
      window.PollEvents();
      Steer(frame++);
      world.Frame(kFrame);
    }
  };
  run(150);  // the dive under way, textures uploaded, text blocks cached
  auto start = std::chrono::steady_clock::now();
  run(frames);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!replay.empty() && !WriteReplay(engine::Renderer::Instance().lastFrame(), replay)) {
    std::fprintf(stderr, "window_bench: %s could not be written\n", replay.c_str());
    return 1;
  }
  std::printf("fps %.2f rss_kb %ld items %zu\n", frames / seconds, PeakRssKb(),
              engine::Renderer::Instance().lastFrame().items.size());
  bench::EndGameWorld();
  return 0;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One screen of the flow: `enter` runs once when it begins (after the last screen was measured),
// `steer` before each frame; once `ready` (when given) it settles for `settle` seconds and is then
// measured.
struct Phase {
  std::string name;
  std::function<bool()> enter;  // false: the flow cannot go on
  std::function<void(double)> steer;
  double settle = 1.5;
  std::function<bool()> ready;
};

int RunFlow(double seconds, const std::string& dir) {
  bench::FreshGameWorld();
  deckhand::WindowLoop loop(1280, 720);
  // The window's own host, as `deckhand` with a window has it: the simulated one.
  engine::Host::Install(deckhand::MakeHostLink("sim", ""));
  deckhand::InstallEngine(deckhand::EngineMode::Window, &loop);
  engine::World& world = engine::World::Instance();
  auto scene = [] { return engine::SceneManager::GetActiveScene().name; };
  deckhand::GamePanel* hud = nullptr;
  std::vector<Phase> phases;
  // As a launch goes: the start scene starts the music and its loading bar leads to the menu.
  phases.push_back({"menu", [] {
                      engine::SceneManager::LoadSceneNow("StartScene");
                      return true;
                    }, {}, 2.0, [&] { return scene() == "MainScene"; }});
  phases.push_back({"deck", [&] {
                      auto* menu = world.FindObjectOfType<deckhand::MainPanel>();
                      engine::Button* play = menu ? menu->playOneBtn.Get() : nullptr;
                      if (!play) return false;
                      play->onClick.Invoke();  // through the loading screen to the boat
                      return true;
                    }, {}, 5.0, {}});
  phases.push_back({"dive", [&] {
                      if (scene() != "GameScene") return false;
                      auto* launcher = world.FindObjectOfType<HookLauncher>();
                      if (!launcher) return false;
                      deckhand::UIManager::Instance().ShowPanel<deckhand::GamePanel>();
                      hud = deckhand::UIManager::Instance().GetPanel<deckhand::GamePanel>();
                      launcher->setLauncherState(State::Idle);
                      bench::FireLongDive(*launcher);
                      return hud != nullptr;
                    }, [&](double t) {
                      bool right = static_cast<long>(t * 1.5) % 2 == 0;
                      hud->HoldRight(right);
                      hud->HoldLeft(!right);
                    }, 2.0, {}});
  phases.push_back({"table", [&] {
                      if (hud) {
                        hud->HoldRight(false);
                        hud->HoldLeft(false);
                      }
                      auto* inventory = deckhand::PlayerInventory::Instance();
                      if (!inventory) return false;
                      inventory->AddUnScaledFish(deckhand::Records::Load<deckhand::FishItem>("Records/Fish/Tuna")->Clone());
                      engine::SceneManager::LoadScene("FishScene");
                      return true;
                    }, {}, 3.0, {}});

  size_t at = 0;
  bool measuring = false, failed = false;
  double phaseStart = 0, cpu0 = 0;
  std::uint64_t presented0 = 0;
  long frames0 = 0, frames = 0;
  auto begin = [&] {
    if (at == phases.size()) {
      loop.window().RequestQuit();
      return;
    }
    if (!phases[at].enter()) {
      std::fprintf(stderr, "window_bench: the flow could not enter '%s' (scene %s)\n", phases[at].name.c_str(),
                   scene().c_str());
      failed = true;
      loop.window().RequestQuit();
      return;
    }
    phaseStart = WallSeconds();
    measuring = false;
  };
  begin();
  loop.Run(0, [&] {
    if (failed || at == phases.size()) return;
    ++frames;
    const Phase& p = phases[at];
    double now = WallSeconds();
    if (p.steer) p.steer(now - phaseStart);
    if (!measuring && p.ready && !p.ready()) {
      phaseStart = now;  // the settling begins once the screen is there
    } else if (!measuring && now - phaseStart >= p.settle) {
      measuring = true;
      phaseStart = now;
      cpu0 = CpuSeconds();
      presented0 = engine::Renderer::Instance().presentedFrames();
      frames0 = frames;
    } else if (measuring && now - phaseStart >= seconds) {
      double wall = now - phaseStart;
      double cpu = CpuSeconds() - cpu0;
      double presented = static_cast<double>(engine::Renderer::Instance().presentedFrames() - presented0);
      struct mallinfo2 heap = mallinfo2();
      std::printf("phase %s cpu_pct %.2f presented_fps %.2f frames_fps %.2f rss_now_kb %ld rss_peak_kb %ld "
                  "heap_in_use_kb %zu heap_free_kb %zu heap_mapped_kb %zu\n",
                  p.name.c_str(), 100 * cpu / wall, presented / wall, static_cast<double>(frames - frames0) / wall,
                  RssNowKb(), PeakRssKb(), heap.uordblks / 1024, heap.fordblks / 1024, heap.hblkhd / 1024);
      std::fflush(stdout);
      if (!dir.empty()) WriteReplay(engine::Renderer::Instance().lastFrame(), dir + "/" + p.name + ".txt");
      ++at;
      begin();
    }
  });
  std::printf("rss_kb %ld\n", PeakRssKb());
  bench::EndGameWorld();
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "flow") return RunFlow(std::atof(argv[2]), argc >= 4 ? argv[3] : "");
  if (argc >= 3 && std::string(argv[1]) == "game") return RunGame(std::atoi(argv[2]), argc >= 4 ? argv[3] : "");
  std::fprintf(stderr, "usage: window_bench game FRAMES [REPLAY] | flow SECONDS [DIR]\n");
  return 2;
}
