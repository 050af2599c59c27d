#include "app/fish_autoplay.h"

#include <cmath>
#include <cstddef>
#include <deque>
#include <utility>

#include "app/game_probe.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_inventory.h"
#include "hub/interations_handler.h"
#include "ui/game_button.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

using State = HookLauncher::HookLauncherState;

enum class Held { None, Left, Right, Enter };

float Wrap180(float degrees) {
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

// The heading (the hook's rotation, in degrees) that points its down axis along `direction`.
float HeadingFor(engine::Vec2 direction) { return std::atan2(direction.x, -direction.y) / engine::kDegToRad; }

GamePanel* ShownHud() {
  auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<GamePanel>()));
  return hud && hud->gameObject().activeInHierarchy() ? hud : nullptr;
}

HookLauncher* Launcher() { return engine::World::Instance().FindObjectOfType<HookLauncher>(); }

}  // namespace

// What the player sees in one frame.
struct FishAutoplay::Sight {
  struct Fish {
    engine::Handle<engine::GameObject> object;
    engine::Vec2 position;
  };
  bool hookInView = false;
  engine::Vec2 hook;
  float heading = 0;
  std::vector<Fish> fish;
};

// The frames seen lately; the bot acts on the one `reactionSeconds` old.
struct FishAutoplay::Memory {
  std::deque<Sight> frames;
  std::size_t delayFrames = 0;
  engine::Handle<engine::GameObject> target;
  float targetCost = 0;

  bool Full() const { return frames.size() > delayFrames; }
  void Remember(Sight s) {
    frames.push_back(std::move(s));
    while (frames.size() > delayFrames + 1) frames.pop_front();
  }
};

namespace {

// Presses finger 0 on the HUD button for `want`, releasing the one held before.
class HudFinger {
 public:
  explicit HudFinger(GamePanel& hud) : hud_(hud) {}
  ~HudFinger() { Hold(Held::None); }

  bool Hold(Held want) {
    if (want == held_) return true;
    if (held_ != Held::None) engine::Input::FeedPointerUp(0, at_);
    held_ = Held::None;
    if (want == Held::None) return true;
    GameButton* button = Button(want);
    if (!button) return false;
    auto centre = GameProbe::ScreenCentreOf(button->gameObject());
    if (!centre) return false;
    at_ = *centre;
    engine::Input::FeedPointerDown(0, at_);
    held_ = want;
    return true;
  }

 private:
  GameButton* Button(Held which) const {
    switch (which) {
      case Held::Left:
        return hud_.leftBtn.Get();
      case Held::Right:
        return hud_.rightBtn.Get();
      case Held::Enter:
        return hud_.enterBtn.Get();
      case Held::None:
        break;
    }
    return nullptr;
  }

  GamePanel& hud_;
  Held held_ = Held::None;
  engine::Vec2 at_;
};

}  // namespace

FishAutoplay::Sight FishAutoplay::Look() {
  FishAutoplay::Sight s;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return s;
  engine::Vec2 centre = camera->transform().position().xy();
  float halfHeight = camera->orthographicSize;
  float halfWidth = halfHeight * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  auto inView = [&](engine::Vec2 p) {
    return std::fabs(p.x - centre.x) <= halfWidth && std::fabs(p.y - centre.y) <= halfHeight;
  };
  if (HookLauncher* launcher = Launcher()) {
    if (engine::GameObject* hook = launcher->currnetHook.Get(); hook && !hook->isDestroyed()) {
      s.hook = hook->transform().position().xy();
      s.heading = hook->transform().rotationZ();
      s.hookInView = inView(s.hook);
    }
  }
  for (engine::GameObject* fish : engine::World::Instance().FindGameObjectsWithTag("Fish")) {
    if (fish->isDestroyed()) continue;
    engine::Vec2 p = fish->transform().position().xy();
    if (inView(p)) s.fish.push_back({fish, p});
  }
  return s;
}

float FishAutoplay::Report::FishPerDive() const {
  if (dives.empty()) return 0;
  int fish = 0;
  for (const Dive& d : dives) fish += d.fish;
  return static_cast<float>(fish) / static_cast<float>(dives.size());
}

float FishAutoplay::Report::SecondsPerDive() const {
  if (dives.empty()) return 0;
  float seconds = 0;
  for (const Dive& d : dives) seconds += d.seconds;
  return seconds / static_cast<float>(dives.size());
}

float FishAutoplay::Report::FishPerMinute() const {
  float seconds = SecondsPerDive();
  return seconds > 0 ? FishPerDive() * 60.0f / seconds : 0;
}

FishAutoplay::FishAutoplay(Settings settings, std::function<void()> runFrame)
    : settings_(settings), runFrame_(std::move(runFrame)) {}

std::optional<std::string> FishAutoplay::Run(int dives, Report& report) {
  if (engine::SceneManager::GetActiveScene().name != "GameScene") {
    return "the bot fishes from the boat: the scene is '" + engine::SceneManager::GetActiveScene().name + "'";
  }
  if (!ShownHud()) return "the boat's HUD (GamePanel) is not shown";
  HookLauncher* launcher = Launcher();
  if (!launcher) return "the boat has no HookLauncher";
  if (launcher->launcherState() != State::Idle) return "the launcher is not Idle: the deckhand cannot act";
  if (auto why = WalkToFishingSpot(report)) return why;
  for (int i = 0; i < dives; ++i) {
    // The catch is handed over between dives, so each dive has room for a full catch.
    if (PlayerInventory* inventory = PlayerInventory::Instance()) {
      while (inventory->getNextUnScaledFish()) {
      }
    }
    Dive dive;
    if (auto why = PlayOneDive(dive)) return "dive " + std::to_string(i + 1) + ": " + *why;
    report.dives.push_back(dive);
  }
  return std::nullopt;
}

std::optional<std::string> FishAutoplay::WalkToFishingSpot(Report& report) {
  auto* handler = engine::World::Instance().FindObjectOfType<InterationsHandler>();
  engine::GameObject* zone = engine::World::Instance().Find(InterationsHandler::kFishingZone);
  GamePanel* hud = ShownHud();
  if (!handler || !zone || !hud) return "the boat has no deckhand or no fishing spot";
  HudFinger finger(*hud);
  long limit = std::lround(settings_.walkLimitSeconds / settings_.frameSeconds);
  for (long frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
    engine::GameObject* indicator = handler->fishingIndicator.Get();
    if (indicator && indicator->activeInHierarchy()) {
      finger.Hold(Held::None);
      runFrame_();
      return std::nullopt;
    }
    float gap = zone->transform().position().x - handler->transform().position().x;
    if (!finger.Hold(gap < 0 ? Held::Left : Held::Right)) return "the HUD has no walk buttons";
    runFrame_();
    report.walkSeconds += settings_.frameSeconds;
  }
  return "the fishing spot's indicator did not show within " + std::to_string(settings_.walkLimitSeconds) + " s";
}

std::optional<std::string> FishAutoplay::PlayOneDive(Dive& dive) {
  GamePanel* hud = ShownHud();
  HookLauncher* launcher = Launcher();
  if (!hud || !launcher) return "the HUD or the launcher is gone";
  HudFinger finger(*hud);
  long limit = std::lround(settings_.diveLimitSeconds / settings_.frameSeconds);
  long frame = 0;
  auto step = [&] {
    runFrame_();
    ++frame;
    dive.seconds += settings_.frameSeconds;
  };

  // Hold the action button until the hook is out.
  if (!finger.Hold(Held::Enter)) return "the HUD has no action button";
  while (launcher->launcherState() == State::Idle) {
    if (frame >= limit || engine::Application::quitRequested()) return "the hook was not fired";
    step();
  }
  finger.Hold(Held::None);

  Memory memory;
  memory.delayFrames = static_cast<std::size_t>(std::lround(settings_.reactionSeconds / settings_.frameSeconds));
  while (launcher->launcherState() != State::Idle) {
    if (frame >= limit || engine::Application::quitRequested()) return "the dive did not end";
    memory.Remember(Look());
    Held want = Held::None;
    const Sight& seen = memory.frames.front();  // `reactionSeconds` ago once the memory is full
    if (memory.Full() && launcher->launcherState() == State::Firing && seen.hookInView) {
      // Keep the fish being chased while it is in view, unless another is clearly cheaper to reach.
      auto cost = [&](engine::Vec2 at) {
        engine::Vec2 to = at - seen.hook;
        float turn = std::fabs(Wrap180(HeadingFor(to) - seen.heading));
        return to.Length() * (1.0f + turn / 90.0f);
      };
      const Sight::Fish* kept = nullptr;
      const Sight::Fish* best = nullptr;
      float bestCost = 0;
      for (const Sight::Fish& f : seen.fish) {
        if (!f.object) continue;
        float c = cost(f.position);
        if (memory.target && f.object.Get() == memory.target.Get()) {
          kept = &f;
          memory.targetCost = c;
        }
        if (!best || c < bestCost) {
          best = &f;
          bestCost = c;
        }
      }
      const Sight::Fish* chase = kept;
      if (!chase || (best && bestCost < 0.7f * memory.targetCost)) chase = best;
      if (chase) {
        memory.target = chase->object;
        memory.targetCost = cost(chase->position);
        engine::Vec2 to = chase->position - seen.hook;
        float off = Wrap180(HeadingFor(to) - seen.heading);
        if (off > settings_.aimToleranceDegrees) want = Held::Right;
        if (off < -settings_.aimToleranceDegrees) want = Held::Left;
      } else {
        // Nothing in view: head back towards straight down, where the fish are.
        memory.target.Reset();
        float off = Wrap180(-seen.heading);
        if (off > 45) want = Held::Right;
        if (off < -45) want = Held::Left;
      }
    }
    finger.Hold(want);
    step();
  }
  finger.Hold(Held::None);
  runFrame_();
  if (PlayerInventory* inventory = PlayerInventory::Instance()) dive.fish = static_cast<int>(inventory->unscaledFish.size());
  return std::nullopt;
}

}  // namespace deckhand
