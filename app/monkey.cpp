/*
 * Drives the game with random input until its game-time or wall-clock limit is reached, and
 * tallies what it got to. Run takes one Step after another; a step picks an action by a weighted
 * draw, feeds input or a host message, and lets the game react through Frame, which calls the
 * caller's frame function and keeps the clock, the tally and the report. Actions look up live
 * objects afresh and keep handles across frames, since a frame may destroy them. The draws share
 * one generator, so adding, dropping or reordering one changes what a seed plays from there on.
 */
#include "app/monkey.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/fish_autoplay.h"
#include "app/game_probe.h"
#include "app/heap_in_use.h"
#include "engine/core/application.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/host_link.h"
#include "engine/ui/button.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_inventory.h"
#include "host/client_ide_message.h"
#include "hub/interations_handler.h"
#include "ui/game_button.h"
#include "ui/panels/game_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

// The finger of taps and held HUD buttons; Touch sometimes uses 1 to 3 instead.
constexpr int kFinger = 0;
constexpr float kAtTheSign = 0.5f;  // world units from a station's sign that count as standing at it
constexpr const char* kKeys[] = {"LEFT", "RIGHT", "UP", "DOWN", "SPACE", "RETURN", "ESCAPE", "LSHIFT",
                                 "A",    "D",     "M",  "K",    "R",     "P",      "1"};

// The buttons that lead from the menu to the deck.
constexpr const char* kOnward[] = {"MainPanel.playOneBtn", "MsgPanel.okBtn"};

// Read from the steady clock, so a change of the system time does not move the limit; only
// differences between two readings mean anything.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Null when the panel is missing, of another type or hidden. Step takes a non-null result to mean
// the game is on the deck.
GamePanel* ShownHud() {
  auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<GamePanel>()));
  return hud && hud->gameObject().activeInHierarchy() ? hud : nullptr;
}

// The far edges are outside: at a width of 1280, x = 1279.5 passes and 1280 does not.
bool OnScreen(engine::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// The live objects a player could press: interactable buttons and the HUD's held buttons.
std::vector<engine::Handle<engine::GameObject>> PressableObjects() {
  std::vector<engine::Handle<engine::GameObject>> out;
  for (auto& o : engine::World::Instance().AllObjects()) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    bool pressable = false;
    if (auto* b = o->GetComponent<engine::Button>()) pressable = b->enabled() && b->IsInteractable();
    // Either component is enough: a disabled Button does not rule out an enabled GameButton on the
    // same object.
    if (auto* g = o->GetComponent<GameButton>()) pressable = pressable || g->enabled();
    if (pressable) out.emplace_back(o.get());
  }
  return out;
}

// Null for any other zone, so that Errand counts no station for it.
const char* StationOf(const std::string& zone) {
  if (zone == InterationsHandler::kFishingZone) return "fishing";
  if (zone == InterationsHandler::kScalingZone) return "scaling";
  if (zone == InterationsHandler::kFeedingZone) return "feeding";
  return nullptr;
}

}  // namespace

// The seed is read from the member settings_, which therefore has to stay declared before rng_:
// members are initialised in the order of declaration.
Monkey::Monkey(Settings settings, std::function<void()> runFrame)
    : settings_(std::move(settings)), runFrame_(std::move(runFrame)), rng_(settings_.seed) {}

// The wall-clock limit counts only when above 0. With it, the point where a run stops depends on
// the machine's speed, though the draws up to there do not.
bool Monkey::TimeIsUp() const {
  if (gameSeconds_ >= settings_.gameSeconds) return true;
  return settings_.realSeconds > 0 && WallSeconds() - startedAt_ >= settings_.realSeconds;
}

// Plays one frame without looking at the time limit; Frames and the loops test that before they
// call it. The counts are taken after the game has run, so they describe the state the frame left
// behind.
void Monkey::Frame() {
  runFrame_();
  ++tally_.frames;
  gameSeconds_ += settings_.frameSeconds;
  const std::string& scene = engine::SceneManager::GetActiveScene().name;
  if (!scene.empty() && tally_.scenes.insert(scene).second) {
    std::fprintf(settings_.report, "monkey: %.1f s: first visit to %s\n", gameSeconds_, scene.c_str());
  }
  if (scene != lastScene_) {
    // Counted on the change of scene, so one stay at the table is one use however many frames it
    // lasts.
    if (scene == "FishScene") Used("fish table");
    lastScene_ = scene;
  }
  // The panels are looked at on each sixth frame only; one that opens and closes in between can be
  // missed.
  if (tally_.frames % 6 == 0) {
    for (auto& [name, handle] : UIManager::Instance().panelDic) {
      if (handle && handle->gameObject().activeInHierarchy()) tally_.panels.insert(name);
    }
  }
  if (gameSeconds_ >= nextReport_) {
    std::fprintf(settings_.report, "%s\n", ReportLine().c_str());
    // Steps on from the due time, not from now, so lateness does not add up: with 10 seconds the
    // lines fall due at 10, 20, 30.
    nextReport_ += settings_.reportSeconds;
  }
  // Flushed each frame, so that what was reported is already out if the next frame crashes.
  std::fflush(settings_.report);
}

void Monkey::Used(const std::string& station) {
  // A new map entry starts at 0 and the test sees the count before the increment, so only the
  // first use prints.
  if (tally_.stations[station]++ == 0) std::fprintf(settings_.report, "monkey: %.1f s: first use of the %s station\n", gameSeconds_, station.c_str());
}

// Runs fewer frames, or none, once the time is up. Callers still feed their releases afterwards,
// so no early return may come between a press and its release.
void Monkey::Frames(long count) {
  for (long i = 0; i < count && !TimeIsUp(); ++i) Frame();
}

void Monkey::Run() {
  startedAt_ = WallSeconds();
  nextReport_ = settings_.reportSeconds;
  while (!TimeIsUp()) {
    Step();
    // Between steps, so that nothing holds on to the objects of the game that ended.
    if (engine::Application::quitRequested()) {
      ++tally_.quits;
      std::fprintf(settings_.report, "monkey: %.1f s: the game quit; it starts over\n", gameSeconds_);
      // Cleared before the restart; left set, it would count as another quit after the next step.
      engine::Application::quitRequested() = false;
      if (settings_.restart) settings_.restart();
    }
  }
  std::fprintf(settings_.report, "%s (done)\n", ReportLine().c_str());
  std::fflush(settings_.report);
}

void Monkey::Step() {
  // With no package path the draw is skipped altogether, so the same seed plays differently with
  // and without one. Otherwise about one step in 333 goes here.
  if (!settings_.packagePath.empty() && Chance(0.003)) return Package();
  const std::string& scene = engine::SceneManager::GetActiveScene().name;
  const bool onDeck = ShownHud() != nullptr;
  const bool fishTable = scene == "FishScene";
  // One roll is compared with rising limits, so each share is the gap between neighbours: on the
  // deck 40% errands, 30% taps, 8% touches, 9% keys, 7% waits and 6% host messages.
  const double roll = Uniform(0.0, 1.0);
  if (onDeck) {
    if (roll < 0.40) return Errand();
    if (roll < 0.70) return TapButton();
    if (roll < 0.78) return Touch(false);
    if (roll < 0.87) return Key();
    if (roll < 0.94) return Wait();
    return HostMessage();
  }
  if (roll < 0.45) return TapButton();
  // The fish table widens the touches from 17% to 35% at the cost of the keys: a roll of 0.75 is a
  // touch there and a key elsewhere.
  if (roll < 0.62 || (fishTable && roll < 0.80)) return Touch(fishTable && Chance(0.8));
  if (roll < 0.85) return Key();
  if (roll < 0.93) return Wait();
  HostMessage();
}

void Monkey::TapButton() {
  auto objects = PressableObjects();
  ++tally_.steps["tap"];
  // Even with nothing to press a frame is played; without it game time would stand still during
  // the step.
  if (objects.empty()) return Frames(1);
  engine::GameObject* target = objects[Uniform<std::size_t>(0, objects.size() - 1)].Get();
  // The way on to the boat is one button among many on the menu and its panels: it gets a
  // share of its own, or the deck's stations are seldom reached.
  for (const char* onward : kOnward) {
    std::string why;
    engine::GameObject* button = GameProbe::FindTarget(onward, why);
    if (button && button->activeInHierarchy() && Chance(0.25)) {
      target = button;
      break;
    }
  }
  auto centre = target ? GameProbe::ScreenCentreOf(*target) : std::nullopt;
  // A button outside the screen cannot be pressed by a player, so it gets no touch.
  if (!centre || !OnScreen(*centre)) return Frames(1);
  engine::Input::FeedPointerDown(kFinger, *centre);
  Frames(Chance(0.8) ? 1 : Uniform<long>(2, 90));  // a tap, sometimes a long press
  // Released at the saved point, not at the target's present place: the frames in between may have
  // moved or destroyed it.
  engine::Input::FeedPointerUp(kFinger, *centre);
  Frames(1);
}

void Monkey::Touch(bool acrossTheMiddle) {
  ++tally_.steps[acrossTheMiddle ? "stroke" : "touch"];
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // A stroke starts left of the middle and below it: on 1280 x 720, x from 320 to 640 and y from
  // 396 to 612. The braces fix the order of the draws, x before y, which function arguments would
  // not.
  engine::Vec2 at = acrossTheMiddle ? engine::Vec2{w * Uniform(0.25f, 0.5f), h * Uniform(0.55f, 0.85f)}
                                    : engine::Vec2{Uniform(0.0f, w - 1), Uniform(0.0f, h - 1)};
  const int finger = Chance(0.85) ? kFinger : Uniform(1, 3);
  engine::Input::FeedPointerDown(finger, at);
  Frames(Uniform<long>(1, 20));
  const long moves = Uniform<long>(0, 60);
  // Drawn once for the whole gesture, so the path is a straight line; a stroke goes right by 4 to
  // 30 pixels a frame, so 20 moves cover 80 to 600 pixels.
  engine::Vec2 step = acrossTheMiddle ? engine::Vec2{Uniform(4.0f, 30.0f), Uniform(-3.0f, 3.0f)}
                                      : engine::Vec2{Uniform(-40.0f, 40.0f), Uniform(-40.0f, 40.0f)};
  for (long i = 0; i < moves && !TimeIsUp(); ++i) {
    // Kept on the screen: at an edge one coordinate stays put while the other may go on.
    at = {std::clamp(at.x + step.x, 0.0f, w - 1), std::clamp(at.y + step.y, 0.0f, h - 1)};
    engine::Input::FeedPointerMove(finger, at);
    Frames(1);
  }
  engine::Input::FeedPointerUp(finger, at);
  Frames(1);
}

void Monkey::Key() {
  ++tally_.steps["key"];
  const char* key = kKeys[Uniform<std::size_t>(0, std::size(kKeys) - 1)];
  engine::Input::FeedKey(key, true);
  Frames(Uniform<long>(1, 60));
  // Sent even when the time ran out during the hold, so the key is not left down.
  engine::Input::FeedKey(key, false);
  Frames(1);
}

void Monkey::Wait() {
  ++tally_.steps["wait"];
  Frames(Uniform<long>(6, 180));
}

// Picks the text of a host message: 60% from the fixed list, 10% the channel record, 27% up to 64
// random bytes, which may include zeros and broken UTF-8, and 3% one printable character repeated
// 1000 to 100000 times.
std::string Monkey::Payload() {
  static const char* const kTexts[] = {
      "", "true", "false", "0", "1", "2", "-1", "3", "4", "99999999999", "{}", "[]", "null", "1_Vantor_",
      "2_Vantor_iVBORw0KGgo", "1_Vantor_!!!not base64", "{\"adList\":[]}", "[\"a\",\"b\"]", "{\"jump\":\"x\"}",
      "{\"mail\":1}", "1.5,2", "NaN", "1e400",
  };
  const double roll = Uniform(0.0, 1.0);
  if (roll < 0.6) return kTexts[Uniform<std::size_t>(0, std::size(kTexts) - 1)];
  if (roll < 0.7) {
    // The channel record the simulated host sends, as it is.
    try {
      // Loaded on first use and kept. If loading throws, the static stays uninitialised and the
      // next call tries again.
      static const std::string channel =
          engine::Resources::LoadJsonFile(engine::Resources::AssetsDir() / "host" / "channel.json").dump();
      return channel;
    } catch (const engine::DataError&) {
      return "{}";
    }
  }
  if (roll < 0.97) {
    std::string s(Uniform<std::size_t>(0, 64), ' ');
    for (char& c : s) c = static_cast<char>(Uniform(0, 255));
    return s;
  }
  return std::string(Uniform<std::size_t>(1000, 100000), static_cast<char>(Uniform(32, 126)));
}

void Monkey::HostMessage() {
  ++tally_.steps["host"];
  const auto& methods = ClientIdeMessage::MethodNames();
  // The test for an empty table comes first: size() - 1 would wrap round to a huge index.
  std::string method = methods.empty() || Chance(0.05) ? "noSuchMethod" : methods[Uniform<std::size_t>(0, methods.size() - 1)];
  engine::Host::Link().Enqueue({method, Payload()});
  Frames(1);
}

void Monkey::Package() {
  ++tally_.steps["package"];
  engine::SceneManager::LoadScene("LoadPackageScene");
  Frames(2);
  const double roll = Uniform(0.0, 1.0);
  // Built as JSON rather than by joining strings, so quotes and backslashes in the path are
  // escaped. Of the visits 70% get the real package, 15% paths that cannot load and 15% a random
  // payload.
  const std::string paths = roll < 0.7    ? nlohmann::json::array({settings_.packagePath}).dump()
                            : roll < 0.85 ? R"(["", "/no/such/package.zip"])"
                                          : Payload();
  engine::Host::Link().Enqueue({"callAbPath", paths});
  Frames(Uniform<long>(60, 240));
  for (long taps = Uniform<long>(0, 3); taps > 0 && !TimeIsUp(); --taps) TapButton();
  // Leaves the package scene whatever became of the load.
  if (settings_.restart) settings_.restart();
}

// Walks to a station and uses it, as a player would through the HUD.
void Monkey::Errand() {
  ++tally_.steps["errand"];
  // Handles, because the frames below may destroy these objects; they are tested again before each
  // later use.
  engine::Handle<InterationsHandler> handler = engine::World::Instance().FindObjectOfType<InterationsHandler>();
  engine::Handle<HookLauncher> launcher = engine::World::Instance().FindObjectOfType<HookLauncher>();
  GamePanel* hud = ShownHud();
  // Paused, or under a panel, the deckhand does not move: the buttons come first.
  bool covered = false;
  for (auto& [name, panel] : UIManager::Instance().panelDic) {
    covered = covered || (panel && panel.Get() != hud && panel->gameObject().activeInHierarchy());
  }
  if (!handler || !hud || engine::Time::timeScale() == 0 || covered) {
    return TapButton();
  }
  // Copied out while the HUD is known to be there; the plain pointer is not used once frames have
  // run.
  engine::Handle<GameButton> left = hud->leftBtn, right = hud->rightBtn, enter = hud->enterBtn;

  // The station with something to do is the likelier goal.
  PlayerInventory* inventory = PlayerInventory::Instance();
  const std::size_t unscaled = inventory ? inventory->GetUnscaledFishList().size() : 0;
  const std::size_t scaled = inventory ? inventory->GetScaledFishList().size() : 0;
  // In the order of zones below. With no fish the weights are 2, 0.3 and 0.3, so fishing has 77%;
  // with 5 unscaled and 1 scaled they are 0.2, 3 and 4, so feeding has 56%.
  const double weights[] = {unscaled < 5 ? 2.0 : 0.2, unscaled > 0 ? 3.0 : 0.3, scaled > 0 ? 4.0 : 0.3};
  const char* zones[] = {InterationsHandler::kFishingZone, InterationsHandler::kScalingZone,
                         InterationsHandler::kFeedingZone};
  const std::string goal = zones[std::discrete_distribution<int>(std::begin(weights), std::end(weights))(rng_)];

  if (goal == InterationsHandler::kFishingZone && launcher && launcher->launcherState() ==
      HookLauncher::HookLauncherState::Idle && Chance(0.5)) {
    // The fishing bot walks there and plays one dive for real.
    Used("fishing");
    FishAutoplay::Settings bot;
    bot.frameSeconds = settings_.frameSeconds;
    FishAutoplay::Report report;
    // Passing Frame keeps the bot's frames in the clock and the tally.
    FishAutoplay(bot, [this] { Frame(); }).Run(1, report);
    return;
  }

  // Hold a finger on a HUD button; the one held before is let go.
  engine::Handle<GameButton> held;
  // Where the finger went down; the release is fed at the same point.
  engine::Vec2 heldAt;
  auto hold = [&](const engine::Handle<GameButton>& button) {
    if (held.Get() == button.Get() && held) return;
    if (held) engine::Input::FeedPointerUp(kFinger, heldAt);
    held = nullptr;
    // A null button just lets go, which the dive uses to drift without steering.
    if (!button) return;
    auto centre = GameProbe::ScreenCentreOf(button->gameObject());
    if (!centre) return;
    heldAt = *centre;
    engine::Input::FeedPointerDown(kFinger, heldAt);
    held = button;
  };
  auto letGo = [&] {
    if (held) engine::Input::FeedPointerUp(kFinger, heldAt);
    held = nullptr;
    // A frame between the release and the next press, so that the two are not fed together.
    Frames(1);
  };

  engine::Handle<engine::GameObject> zone = engine::World::Instance().Find(goal);
  float lastX = handler->transform().position().x;
  // Gives up after 600 frames, 10 seconds at 60 a second, or 60 in a row without moving. Both
  // handles are tested again on each round.
  for (long frame = 0, still = 0; zone && handler && frame < 600 && still < 60 && !TimeIsUp(); ++frame) {
    float x = handler->transform().position().x;
    float gap = zone->transform().position().x - x;
    // Being near the sign is not enough: the handler must name the zone too. With the sign at 12,
    // a deckhand at 11.6 stops only once standingZone agrees.
    if (std::fabs(gap) < kAtTheSign && handler->standingZone == goal) break;
    still = std::fabs(x - lastX) < 1e-4f ? still + 1 : 0;  // held, and not walking: give up
    lastX = x;
    hold(gap < 0 ? left : right);
    Frame();
  }
  letGo();
  if (!handler || !enter) return;

  // The walk may have ended short of the goal, so the station comes from the handler and not from
  // goal.
  if (const char* station = StationOf(handler->lastInteraction)) Used(station);
  hold(enter);
  const long press = Uniform<long>(10, 240);
  for (long frame = 0; frame < press && !TimeIsUp(); ++frame) {
    Frame();
    // The launcher leaving Idle means a dive has begun, so the action button is let go early.
    if (launcher && launcher->launcherState() != HookLauncher::HookLauncherState::Idle) break;
  }
  letGo();
  // A dive: steer at random until the deckhand is back.
  for (long frame = 0; launcher && launcher->launcherState() != HookLauncher::HookLauncherState::Idle &&
                       frame < 60 * 30 && !TimeIsUp();) {
    const double roll = Uniform(0.0, 1.0);
    // 40% left, 40% right, 20% neither, each kept for 5 to 40 frames. The 1800-frame limit is
    // tested between these stretches, so the last may run a little past it.
    hold(roll < 0.4 ? left : roll < 0.8 ? right : engine::Handle<GameButton>());
    for (long n = Uniform<long>(5, 40); n > 0 && !TimeIsUp(); --n, ++frame) Frame();
  }
  letGo();
}

std::string Monkey::ReportLine() const {
  char head[160];
  std::snprintf(head, sizeof head, "monkey: %.1f s of game time (%ld frames, %.1f s real):", gameSeconds_,
                tally_.frames, WallSeconds() - startedAt_);
  std::string line = head;
  // Joins the items behind a leading space: counts of key 3 and tap 12 give " key 3, tap 12", and
  // an empty set gives " none". The maps and sets are sorted, so the order is by name.
  auto list = [](const auto& items, auto text) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? " " : ", ") + text(item);
    return out.empty() ? std::string(" none") : out;
  };
  auto counted = [](const auto& kv) { return kv.first + " " + std::to_string(kv.second); };
  auto plain = [](const std::string& s) { return s; };
  line += " steps" + list(tally_.steps, counted);
  line += "; scenes" + list(tally_.scenes, plain);
  line += "; panels" + list(tally_.panels, plain);
  line += "; stations" + list(tally_.stations, counted);
  line += "; quits " + std::to_string(tally_.quits);
  char heap[48];
  // A megabyte here is 1048576 bytes: 157286400 bytes print as 150.0.
  std::snprintf(heap, sizeof heap, "; heap in use %.1f MB", static_cast<double>(HeapInUseBytes()) / (1 << 20));
  return line + heap;
}

}  // namespace deckhand
