#include "app/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/fish_autoplay.h"
#include "app/game_probe.h"
#include "core/wall_clock.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/host_link.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "fishing/player_inventory.h"
#include "fishing/records.h"

namespace deckhand {
namespace {

std::optional<double> AsNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (!end || *end != '\0') return std::nullopt;
  return v;
}

// Two values that both read as numbers compare as numbers.
bool SameValue(const std::string& actual, std::optional<double> actualNumber, const std::string& expected) {
  auto want = AsNumber(expected);
  auto have = actualNumber ? actualNumber : AsNumber(actual);
  if (want && have) return std::fabs(*want - *have) <= 1e-4 * std::max(1.0, std::fabs(*want));
  return actual == expected;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioScript script, bool trace) : script_(std::move(script)), trace_(trace) {}

bool ScenarioRunner::SeedProfile() {
  auto& store = engine::Prefs::Instance();
  size_t i = 0;
  for (; i < script_.commands.size() && script_.commands[i].verb == "pref"; ++i) {
    const ScenarioCommand& c = script_.commands[i];
    const std::string& key = c.words[0];
    std::string value = c.Rest(1);
    auto n = AsNumber(value);
    if (n && value.find_first_of(".eE") == std::string::npos && std::fabs(*n) < 2147483648.0) {
      store.SetInt(key, static_cast<std::int32_t>(*n));
    } else if (n) {
      store.SetFloat(key, static_cast<float>(*n));
    } else {
      store.SetString(key, value);
    }
  }
  if (i > 0) store.Flush();  // nothing seeded, nothing to sync (a first launch makes its file here)
  firstNonPref_ = i;
  for (size_t j = i; j < script_.commands.size(); ++j) {
    if (script_.commands[j].verb == "pref") {
      return Fail(script_.commands[j], "pref seeds the profile before the first frame only: put it at the top");
    }
  }
  return true;
}

int ScenarioRunner::Run() {
  for (size_t i = firstNonPref_; i < script_.commands.size(); ++i) {
    const ScenarioCommand& c = script_.commands[i];
    Trace(c);
    if (!Execute(c)) return 1;
    if (engine::Application::quitRequested()) {
      std::printf("%s:%d: the game quit\n", script_.file.c_str(), c.line);
      break;
    }
  }
  return 0;
}

void ScenarioRunner::Trace(const ScenarioCommand& c) const {
  if (!trace_ || c.verb == "log") return;
  std::printf("[%7.2fs] %s\n", engine::Time::realtimeSinceStartup(), c.text.c_str());
  std::fflush(stdout);
}

bool ScenarioRunner::Fail(const ScenarioCommand& c, const std::string& why) {
  std::fprintf(stderr, "%s:%d: %s\n  failed: %s\n", script_.file.c_str(), c.line, c.text.c_str(), why.c_str());
  return false;
}

void ScenarioRunner::RunFrames(long count) {
  for (long i = 0; i < count && !engine::Application::quitRequested(); ++i) {
    engine::World::Instance().Frame(kFrameSeconds);
  }
}

bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& w = c.words;
  if (c.verb == "wait") {
    RunFrames(std::lround(std::stod(w[0]) / kFrameSeconds));
  } else if (c.verb == "frames") {
    RunFrames(std::lround(std::stod(w[0])));
  } else if (c.verb == "log") {
    // Traced, the message is the command's one line (with its time), not an echo beside it.
    if (trace_) std::printf("[%7.2fs] %s\n", engine::Time::realtimeSinceStartup(), c.Rest(0).c_str());
    else std::printf("%s\n", c.Rest(0).c_str());
    std::fflush(stdout);
  } else if (c.verb == "tap" || c.verb == "down" || c.verb == "up") {
    std::string why;
    engine::GameObject* target = GameProbe::FindTarget(w[0], why);
    if (!target) return Fail(c, why);
    auto centre = GameProbe::ScreenCentreOf(*target);
    if (!centre) return Fail(c, "'" + w[0] + "' has no place on the screen");
    int finger = c.Finger();
    if (c.verb != "up") engine::Input::FeedPointerDown(finger, *centre);
    if (c.verb == "tap") RunFrames(1);
    if (c.verb != "down") engine::Input::FeedPointerUp(finger, *centre);
    RunFrames(1);
  } else if (c.verb == "touch") {
    engine::Vec2 p{std::stof(w[1]), std::stof(w[2])};
    int finger = c.Finger();
    if (w[0] == "down") engine::Input::FeedPointerDown(finger, p);
    else if (w[0] == "move") engine::Input::FeedPointerMove(finger, p);
    else engine::Input::FeedPointerUp(finger, p);
    RunFrames(1);
  } else if (c.verb == "key") {
    engine::Input::FeedKey(w[1], w[0] == "down");
    RunFrames(1);
  } else if (c.verb == "wheel") {
    // The mouse goes over the target, then the wheel turns there.
    std::string why;
    engine::GameObject* target = GameProbe::FindTarget(w[0], why);
    if (!target) return Fail(c, why);
    auto centre = GameProbe::ScreenCentreOf(*target);
    if (!centre) return Fail(c, "'" + w[0] + "' has no place on the screen");
    engine::Input::FeedPointerMove(0, *centre);
    RunFrames(1);
    engine::Input::FeedScroll({0, std::stof(w[1])});
    RunFrames(1);
  } else if (c.verb == "host") {
    engine::Host::Link().Enqueue({w[0], c.Rest(1)});
    RunFrames(1);
  } else if (c.verb == "spawn") {
    try {
      engine::GameObject* g = engine::Resources::Instantiate(w[0]);
      g->transform().SetPosition({std::stof(w[1]), std::stof(w[2])});
    } catch (const engine::DataError& e) {
      return Fail(c, e.what());
    }
    RunFrames(1);
  } else if (c.verb == "load") {
    if (!engine::SceneManager::Exists(w[0])) return Fail(c, "no scene named '" + w[0] + "'");
    engine::SceneManager::LoadScene(w[0]);
    RunFrames(1);
  } else if (c.verb == "give") {
    // A fish straight into the catch, as the dive or the fish table would put it there.
    PlayerInventory* inventory = PlayerInventory::Instance();
    if (!inventory) return Fail(c, "there is no inventory in this scene");
    FishItemPtr fish;
    try {
      fish = Records::Load<FishItem>(w[1])->Clone();
    } catch (const engine::DataError& e) {
      return Fail(c, e.what());
    }
    bool scaled = w[0] == "scaled";
    fish->scaled = scaled;
    if (w.size() > 2) fish->value = static_cast<std::int32_t>(std::stol(w[2]));
    if (!(scaled ? inventory->AddScaledFish(fish) : inventory->AddUnScaledFish(fish))) {
      return Fail(c, "the " + w[0] + " catch takes no more fish");
    }
    RunFrames(1);
  } else if (c.verb == "clock") {
    WallClock::Set(*WallClock::Parse(c.Rest(0)));
  } else if (c.verb == "screen") {
    // Another phone's shape: the layout follows on the next frame, which is run here.
    engine::Screen::SetSize(std::stoi(w[0]), std::stoi(w[1]));
    RunFrames(1);
  } else if (c.verb == "screenshot") {
    if (!engine::Renderer::Instance().Screenshot(w[0])) return Fail(c, "the screenshot could not be written");
  } else if (c.verb == "autoplay") {
    return RunAutoplay(c);
  } else if (c.verb == "dump") {
    std::printf("%s\n", GameProbe::Dump().dump().c_str());
    std::fflush(stdout);
  } else if (c.verb == "expect") {
    if (auto why = Check(w, c.Rest(1), true)) return Fail(c, *why);
  } else if (c.verb == "until") {
    long limit = std::lround(std::stod(w[0]) / kFrameSeconds);
    std::vector<std::string> cond(w.begin() + 1, w.end());
    std::string rest = c.Rest(2);
    std::optional<std::string> why = Check(cond, rest, true);
    for (long i = 0; why && i < limit && !engine::Application::quitRequested(); ++i) {
      RunFrames(1);
      why = Check(cond, rest, true);
    }
    if (why) return Fail(c, "not within " + w[0] + " s: " + *why);
  }
  return true;
}

// Prints one line a dive and a summary, for people and for bench/fishing_autoplay.py.
bool ScenarioRunner::RunAutoplay(const ScenarioCommand& c) {
  FishAutoplay::Settings settings;
  settings.frameSeconds = kFrameSeconds;
  settings.trace = trace_;
  FishAutoplay bot(settings, [this] { RunFrames(1); });
  FishAutoplay::Report report;
  auto why = bot.Run(std::stoi(c.words[1]), report);
  for (size_t i = 0; i < report.dives.size(); ++i) {
    std::printf("autoplay fish: dive %zu: %d fish in %.2f s\n", i + 1, report.dives[i].fish,
                static_cast<double>(report.dives[i].seconds));
  }
  std::printf("autoplay fish: %zu dives, %.2f fish per dive, %.2f s per dive, %.2f fish per minute\n",
              report.dives.size(), static_cast<double>(report.FishPerDive()),
              static_cast<double>(report.SecondsPerDive()), static_cast<double>(report.FishPerMinute()));
  std::fflush(stdout);
  if (why) return Fail(c, *why);
  return true;
}

std::optional<std::string> ScenarioRunner::Check(const std::vector<std::string>& w, const std::string& rest,
                                                 bool moveCursor) {
  const std::string& kind = w[0];
  // `rest` is the text after the condition's first word; values are the rest after their words.
  auto restAfter = [&](size_t words) {
    std::string r = rest;
    for (size_t i = 0; i < words; ++i) {
      size_t start = r.find_first_not_of(" \t");
      if (start == std::string::npos) return std::string();
      size_t end = r.find_first_of(" \t", start);
      r = end == std::string::npos ? "" : r.substr(end);
    }
    size_t start = r.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : r.substr(start);
  };

  if (kind == "scene") {
    const auto& scene = engine::SceneManager::GetActiveScene().name;
    if (scene == w[1]) return std::nullopt;
    return "the scene is '" + scene + "'";
  }
  if (kind == "panel") {
    PanelState s = GameProbe::StateOfPanel(w[1]);
    const char* names[] = {"shown", "hidden", "absent"};
    std::string have = names[static_cast<int>(s)];
    if (have == w[2]) return std::nullopt;
    return w[1] + " is " + have;
  }
  if (kind == "pref") {
    auto& store = engine::Prefs::Instance();
    std::string want = restAfter(1);
    // A key in double quotes holds spaces: the value follows its closing quote.
    size_t keyStart = rest.find_first_not_of(" \t");
    if (keyStart != std::string::npos && rest[keyStart] == '"') {
      size_t close = rest.find('"', keyStart + 1);
      size_t valueStart = close == std::string::npos ? std::string::npos : rest.find_first_not_of(" \t", close + 1);
      want = valueStart == std::string::npos ? std::string() : rest.substr(valueStart);
    }
    for (auto& e : store.Entries()) {
      if (e.key != w[1]) continue;
      std::string have = PrefText(e.value);
      if (SameValue(have, std::nullopt, want)) return std::nullopt;
      return "the stored value of " + w[1] + " is " + have;
    }
    if (SameValue("0", std::nullopt, want) || want.empty()) return std::nullopt;  // absent reads as 0 / ""
    return w[1] + " is not stored";
  }
  if (kind == "sent" || kind == "notsent") {
    const auto& sent = engine::Host::Link().sent();
    bool withParam = w.size() > 2;
    std::string param = restAfter(1);
    // Commands no longer held are passed over: the search starts at the oldest one held.
    sentCursor_ = std::max(sentCursor_, sent.firstKept());
    for (size_t i = sentCursor_; i < sent.size(); ++i) {
      if (sent[i].command != w[1] || (withParam && sent[i].parameter != param)) continue;
      if (kind == "notsent") return "it was sent (" + sent[i].command + " \"" + sent[i].parameter + "\")";
      if (moveCursor) sentCursor_ = i + 1;
      return std::nullopt;
    }
    if (kind == "notsent") return std::nullopt;
    std::string seen;
    for (size_t i = sentCursor_; i < sent.size() && i < sentCursor_ + 12; ++i) {
      seen += " " + sent[i].command + "(" + sent[i].parameter + ")";
    }
    return "not sent after the previous match; sent since:" + (seen.empty() ? std::string(" nothing") : seen);
  }
  if (kind == "log") {
    std::string text = rest;
    if (log_.Contains(text)) return std::nullopt;
    return "no log line contains it";
  }
  if (kind == "text") {
    std::string why;
    engine::GameObject* target = GameProbe::FindTarget(w[1], why);
    if (!target) return why;
    auto shown = GameProbe::TextOf(*target);
    if (!shown) return "'" + w[1] + "' has no text element";
    std::string want = restAfter(1);
    if (*shown == want) return std::nullopt;
    return "it shows \"" + *shown + "\"";
  }
  if (kind == "count") {
    auto n = GameProbe::CatchCount(w[1] == "scaled");
    if (!n) return "the game has no catch inventory";
    if (SameValue(std::to_string(*n), std::nullopt, w[2])) return std::nullopt;
    return "the count is " + std::to_string(*n);
  }
  if (kind == "active") {
    std::string why;
    engine::GameObject* target = GameProbe::FindTarget(w[1], why);
    bool active = target && target->activeInHierarchy();
    if ((w[2] == "true") == active) return std::nullopt;
    return target ? std::string("it is ") + (active ? "active" : "inactive") : why;
  }
  if (kind == "rotation") {
    // The object's local angles in degrees, each in (-180, 180] so that 180 and -180 agree.
    std::string why;
    engine::GameObject* target = GameProbe::FindTarget(w[1], why);
    if (!target) return why;
    engine::Vec3 e = target->transform().localEulerAngles();
    auto wrap = [](float a) {
      a = std::fmod(a, 360.0f);
      if (a <= -180) a += 360;
      if (a > 180) a -= 360;
      return a;
    };
    float have[3] = {wrap(e.x), wrap(e.y), wrap(e.z)};
    bool same = true;
    for (int i = 0; i < 3; ++i) same = same && std::fabs(have[i] - wrap(std::stof(w[2 + i]))) < 0.01f;
    if (same) return std::nullopt;
    char buf[96];
    std::snprintf(buf, sizeof buf, "its rotation is (%g, %g, %g)", have[0], have[1], have[2]);
    return std::string(buf);
  }
  // <Type>.<field> <value>
  size_t dot = kind.find('.');
  std::string text, why;
  std::optional<double> number;
  if (!GameProbe::ReadSetting(kind.substr(0, dot), kind.substr(dot + 1), text, number, why)) return why;
  std::string want = restAfter(0);
  if (SameValue(text, number, want)) return std::nullopt;
  return "it is " + text;
}

}  // namespace deckhand
