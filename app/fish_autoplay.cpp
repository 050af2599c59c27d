#include "app/fish_autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <limits>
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

constexpr float kAimMiss = 0.35f;     // world units beside a fish's centre that still count as on target
constexpr float kAtTheSign = 0.5f;    // world units from a station's sign that count as standing at it
constexpr float kLongestLead = 4.0f;  // seconds: a fish met later than this is not worth the chase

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

// Said when the boat's scene went away under the bot (a level won or lost loads the menu's).
constexpr const char* kBoatLeft = "the boat's scene was left";

}  // namespace

// What the player sees in one frame, and the button the bot held after seeing it.
struct FishAutoplay::Sight {
  struct Fish {
    engine::Handle<engine::GameObject> object;
    engine::Vec2 position;
  };
  bool hookInView = false;
  engine::Vec2 hook;
  float heading = 0;
  std::vector<Fish> fish;
  Held held = Held::None;
};

// The frames seen lately. The bot acts on the one `reactionSeconds` old, and brings it up to now
// the way a player does: with what it has done since (the buttons it held) and how things were
// moving when it saw them.
struct FishAutoplay::Memory {
  std::deque<Sight> frames;
  std::size_t delayFrames = 0;
  float frameSeconds = 0;
  float turnRate = 0;  // degrees a second, as seen while a turn button was held
  engine::Handle<engine::GameObject> target;

  bool Full() const { return frames.size() > delayFrames; }
  void Remember(Sight s) {
    frames.push_back(std::move(s));
    while (frames.size() > delayFrames + 1 + kMotionFrames) frames.pop_front();
  }
  // The frame `delayFrames` old, and one a few frames before it to see how things moved (physics
  // steps do not fall on every frame, so one frame apart says little).
  static constexpr std::size_t kMotionFrames = 6;
  const Sight& Seen() const { return frames[frames.size() - 1 - delayFrames]; }
  const Sight* Before() const {
    return frames.size() > delayFrames + kMotionFrames ? &frames[frames.size() - 1 - delayFrames - kMotionFrames]
                                                       : nullptr;
  }
  float MotionSeconds() const { return static_cast<float>(kMotionFrames) * frameSeconds; }

  void LearnTurnRate() {
    const Sight* before = Before();
    if (!before || !before->hookInView || !Seen().hookInView) return;
    for (std::size_t i = frames.size() - 1 - delayFrames - kMotionFrames; i < frames.size() - 1 - delayFrames; ++i) {
      if (frames[i].held == Held::None || frames[i].held != before->held) return;  // a steady turn only
    }
    float rate = std::fabs(Wrap180(Seen().heading - before->heading)) / MotionSeconds();
    if (rate > turnRate) turnRate = rate;
  }

  float HookSpeed() const {
    const Sight* before = Before();
    return before && before->hookInView && Seen().hookInView ? (Seen().hook - before->hook).Length() / MotionSeconds()
                                                             : 0;
  }

  // Where the hook is now and where it heads, from what was seen and the buttons held since.
  void HookNow(engine::Vec2& at, float& heading) const {
    const Sight& seen = Seen();
    float speed = HookSpeed();
    at = seen.hook;
    heading = seen.heading;
    for (std::size_t i = frames.size() - 1 - delayFrames; i + 1 < frames.size(); ++i) {
      float sign = frames[i].held == Held::Right ? 1.0f : frames[i].held == Held::Left ? -1.0f : 0.0f;
      heading += sign * turnRate * frameSeconds;
      float a = heading * engine::kDegToRad;
      at = at + engine::Vec2{std::sin(a), -std::cos(a)} * (speed * frameSeconds);
    }
  }

  // How a fish seen then was moving (zero when it was not seen a few frames before).
  engine::Vec2 FishVelocity(const Sight::Fish& fish) const {
    const Sight* before = Before();
    if (!before) return {};
    for (const Sight::Fish& f : before->fish) {
      if (f.object.Get() == fish.object.Get()) return (fish.position - f.position) / MotionSeconds();
    }
    return {};
  }

  // Where a fish seen then is now, going on as it was going.
  engine::Vec2 FishNow(const Sight::Fish& fish) const {
    return fish.position + FishVelocity(fish) * (static_cast<float>(delayFrames) * frameSeconds);
  }
};

namespace {

// Presses finger 0 on the HUD button for `want`, releasing the one held before.
class HudFinger {
 public:
  explicit HudFinger(GamePanel& hud) : hud_(&hud) {}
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
    if (!hud_) return nullptr;
    switch (which) {
      case Held::Left:
        return hud_->leftBtn.Get();
      case Held::Right:
        return hud_->rightBtn.Get();
      case Held::Enter:
        return hud_->enterBtn.Get();
      case Held::None:
        break;
    }
    return nullptr;
  }

  // A handle: a scene change (a level won, the quit) can take the HUD away between two frames.
  engine::Handle<GamePanel> hud_;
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
  if (auto why = WalkToStation(InterationsHandler::kFishingZone, report.walkSeconds)) return why;
  for (int i = 0; i < dives; ++i) {
    // The catch is handed over between dives, so each dive has room for a full catch.
    PlayerInventory* inventory = PlayerInventory::Instance();
    if (inventory && !settings_.keepCatch) {
      while (inventory->getNextUnScaledFish()) {
      }
    }
    if (inventory && inventory->isUnscaledFishFull()) return "dive " + std::to_string(i + 1) + ": the catch is full";
    Dive dive;
    if (auto why = PlayOneDive(dive)) return "dive " + std::to_string(i + 1) + ": " + *why;
    report.dives.push_back(dive);
  }
  return std::nullopt;
}

std::optional<std::string> FishAutoplay::WalkToStation(const std::string& zoneName, float& seconds) {
  engine::Handle<InterationsHandler> handler = engine::World::Instance().FindObjectOfType<InterationsHandler>();
  engine::Handle<engine::GameObject> zone = engine::World::Instance().Find(zoneName);
  GamePanel* hud = ShownHud();
  if (!handler || !zone || !hud) return "the boat has no deckhand or no '" + zoneName + "'";
  HudFinger finger(*hud);
  long limit = std::lround(settings_.walkLimitSeconds / settings_.frameSeconds);
  for (long frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
    if (settings_.stopWhen && settings_.stopWhen()) return std::nullopt;
    if (!handler || !zone) return std::string(kBoatLeft);
    // Walk on to the station's sign (a zone's edge can be lost again at the next step), and stop
    // there once its indicator shows.
    engine::GameObject* indicator = zoneName == InterationsHandler::kFishingZone   ? handler->fishingIndicator.Get()
                                    : zoneName == InterationsHandler::kScalingZone ? handler->scalingIndicator.Get()
                                                                                   : handler->feedingIndicator.Get();
    float gap = zone->transform().position().x - handler->transform().position().x;
    if (indicator && indicator->activeInHierarchy() && std::fabs(gap) < kAtTheSign) {
      finger.Hold(Held::None);
      runFrame_();
      return std::nullopt;
    }
    if (!finger.Hold(gap < 0 ? Held::Left : Held::Right)) return "the HUD has no walk buttons";
    runFrame_();
    seconds += settings_.frameSeconds;
  }
  return "the indicator of '" + zoneName + "' did not show within " + std::to_string(settings_.walkLimitSeconds) + " s";
}

std::optional<std::string> FishAutoplay::PlayOneDive(Dive& dive) {
  engine::Handle<GamePanel> hud = ShownHud();
  engine::Handle<HookLauncher> launcher = Launcher();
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
  while (true) {
    if (!launcher || !hud) return std::string(kBoatLeft);
    if (launcher->launcherState() != State::Idle) break;
    if (settings_.stopWhen && settings_.stopWhen()) return std::nullopt;
    if (frame >= limit || engine::Application::quitRequested()) {
      auto* handler = engine::World::Instance().FindObjectOfType<InterationsHandler>();
      return "the hook was not fired (the deckhand's zone: '" + (handler ? handler->lastInteraction : "") +
             "', action held: " + (hud->EnterBtnUp ? "yes" : "no") + ")";
    }
    step();
  }
  finger.Hold(Held::None);

  std::size_t before = PlayerInventory::Instance() ? PlayerInventory::Instance()->unscaledFish.size() : 0;
  Memory memory;
  memory.delayFrames = static_cast<std::size_t>(std::lround(settings_.reactionSeconds / settings_.frameSeconds));
  memory.frameSeconds = settings_.frameSeconds;
  while (true) {
    if (!launcher) return std::string(kBoatLeft);
    if (launcher->launcherState() == State::Idle) break;
    if (settings_.stopWhen && settings_.stopWhen()) return std::nullopt;
    if (frame >= limit || engine::Application::quitRequested()) return "the dive did not end";
    memory.Remember(Look());
    Held want = Held::None;
    engine::Vec2 hook;
    float heading = 0;
    if (memory.Full()) {
      memory.LearnTurnRate();
      memory.HookNow(hook, heading);
    }
    if (memory.Full() && launcher->launcherState() == State::Firing && memory.Seen().hookInView) {
      // The time to reach a fish: the turn, then the run; a fish inside the hook's turning circle
      // takes a loop first. The chase keeps its fish unless another is clearly quicker to reach.
      float turnRate = std::max(memory.turnRate, 90.0f) * engine::kDegToRad;
      float speed = std::max(memory.HookSpeed(), 1.0f);
      float turnRadius = speed / turnRate;
      // Aim where the hook meets the fish if both go on as they go: the lead a player gives a
      // moving target. A fish swimming away faster than the hook is never met.
      auto meetingPoint = [&](const Sight::Fish& f, float& seconds) -> std::optional<engine::Vec2> {
        engine::Vec2 at = memory.FishNow(f), u = memory.FishVelocity(f), p = at - hook;
        float a = engine::Vec2::Dot(u, u) - speed * speed, b = 2 * engine::Vec2::Dot(p, u),
              c = engine::Vec2::Dot(p, p);
        float t = -1;
        if (std::fabs(a) < 1e-4f) {
          if (b < 0) t = -c / b;
        } else {
          float disc = b * b - 4 * a * c;
          if (disc >= 0) {
            float r = std::sqrt(disc), t1 = (-b - r) / (2 * a), t2 = (-b + r) / (2 * a);
            t = t1 > 0 && (t2 <= 0 || t1 < t2) ? t1 : t2;
          }
        }
        if (!(t > 0) || t > kLongestLead) return std::nullopt;
        seconds = t;
        return at + u * t;
      };
      auto cost = [&](const Sight::Fish& f, engine::Vec2& aim) {
        float run = 0;
        auto meet = meetingPoint(f, run);
        if (!meet) return std::numeric_limits<float>::infinity();
        aim = *meet;
        engine::Vec2 to = aim - hook;
        float d = to.Length();
        float turn = std::fabs(Wrap180(HeadingFor(to) - heading)) * engine::kDegToRad;
        float t = turn / turnRate + run;
        if (d < 2 * turnRadius * std::sin(std::min(turn, 1.5707963f))) t += 2 * 3.14159265f / turnRate;
        return t;
      };
      const Sight::Fish* kept = nullptr;
      const Sight::Fish* best = nullptr;
      float bestCost = 0, keptCost = 0;
      engine::Vec2 keptAim, bestAim;
      for (const Sight::Fish& f : memory.Seen().fish) {
        if (!f.object) continue;
        engine::Vec2 aim;
        float c = cost(f, aim);
        if (!std::isfinite(c)) continue;
        if (memory.target && f.object.Get() == memory.target.Get()) {
          kept = &f;
          keptCost = c;
          keptAim = aim;
        }
        if (!best || c < bestCost) {
          best = &f;
          bestCost = c;
          bestAim = aim;
        }
      }
      const Sight::Fish* chase = kept;
      engine::Vec2 aim = keptAim;
      if (!chase || (best && bestCost < 0.7f * keptCost)) {
        chase = best;
        aim = bestAim;
      }
      if (chase) {
        memory.target = chase->object;
        // Aim at the fish's body: the farther it is, the finer the aim.
        float tolerance = std::clamp(std::atan2(kAimMiss, (aim - hook).Length()) / engine::kDegToRad, 2.0f,
                                     settings_.aimToleranceDegrees);
        float off = Wrap180(HeadingFor(aim - hook) - heading);
        if (off > tolerance) want = Held::Right;
        if (off < -tolerance) want = Held::Left;
      } else {
        // Nothing in view: head back towards straight down, where the fish are.
        memory.target.Reset();
        float off = Wrap180(-heading);
        if (off > 45) want = Held::Right;
        if (off < -45) want = Held::Left;
      }
    }
    memory.frames.back().held = want;
    if (settings_.trace && frame % 15 == 0) {
      const char* names[] = {"none", "left", "right", "enter"};
      engine::GameObject* chased = memory.target.Get();
      engine::Vec2 at = chased ? chased->transform().position().xy() : engine::Vec2{};
      std::printf("autoplay fish: %.2f s hook (%.1f, %.1f) heading %.0f, %zu fish in view, chasing %s (%.1f, %.1f), %s\n",
                  static_cast<double>(dive.seconds), static_cast<double>(hook.x), static_cast<double>(hook.y),
                  static_cast<double>(Wrap180(heading)), memory.frames.back().fish.size(),
                  chased ? chased->name.c_str() : "nothing", static_cast<double>(at.x), static_cast<double>(at.y),
                  names[static_cast<int>(want)]);
    }
    finger.Hold(want);
    step();
  }
  finger.Hold(Held::None);
  runFrame_();
  if (PlayerInventory* inventory = PlayerInventory::Instance()) {
    dive.fish = static_cast<int>(inventory->unscaledFish.size()) - static_cast<int>(before);
  }
  return std::nullopt;
}

bool FishAutoplay::HoldAction(const std::function<bool()>& done, float seconds) {
  GamePanel* hud = ShownHud();
  if (!hud) return false;
  HudFinger finger(*hud);
  if (!finger.Hold(Held::Enter)) return false;
  long limit = std::lround(seconds / settings_.frameSeconds);
  for (long frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
    if (done()) return true;
    runFrame_();
  }
  return done();
}

}  // namespace deckhand
