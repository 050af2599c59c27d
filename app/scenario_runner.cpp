/*
 * Plays a parsed scenario against the running game, command by command, and stops at the first
 * failure with exit code 1. SeedProfile has to come before Run: it writes the leading pref
 * commands into the profile and notes where the other commands begin. Execute then carries out
 * each command, mostly by feeding input or host messages and stepping frames of a fixed length,
 * and asks Check for the conditions of expect and until. Check answers nullopt when a condition
 * holds and otherwise the reason, which Fail prints with the script's line. A cursor over the
 * commands sent to the host lasts from one check to the next, so successive expectations match in
 * order.
 */
#include "app/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/fish_autoplay.h"
#include "app/game_probe.h"
#include "app/session_autoplay.h"
#include "core/wall_clock.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/host_link.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "fishing/fish_kind.h"
#include "fishing/player_inventory.h"
#include "fishing/records.h"
#include "core/brawn_manager.h"

namespace deckhand {
namespace {

// The whole text has to be a number: "12" and "1e3" read as one, while "12a" and the empty string
// give nullopt, because strtod must stop exactly at the terminating zero.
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
  // The tolerance grows with the expected value but never drops below 0.0001: for 5000 a
  // difference of 0.5 still passes, for 0.2 only 0.0001 does. This absorbs the rounding of floats
  // that were written as decimal text.
  if (want && have) return std::fabs(*want - *have) <= 1e-4 * std::max(1.0, std::fabs(*want));
  return actual == expected;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// `have` against the value after a condition's subject: "[comparison] value". Nullopt when it holds;
// else what was found, its value in quotes. An ordering compares numbers (the reader checked that
// the value is one).
std::optional<std::string> Compare(const std::string& have, std::optional<double> haveNumber, const std::string& value,
                                   const std::string& what) {
  // The first word decides: if it is a comparison, the text after it is the wanted value; if not,
  // the whole value, spaces included, is wanted and tested for equality.
  std::optional<Comparison> comparison;
  std::string want = value;
  size_t space = value.find_first_of(" \t");
  if (auto c = ComparisonOf(value.substr(0, space))) {
    comparison = c;
    want = space == std::string::npos ? "" : value.substr(value.find_first_not_of(" \t", space));
  }
  // Quotes come off after the search for a comparison, so a quoted text is taken as a value even
  // when it begins like one.
  want = Unquoted(want);
  const Comparison c = comparison.value_or(Comparison::Equal);
  const std::string found = what + " is " + Quoted(have);
  if (c == Comparison::Equal) return SameValue(have, haveNumber, want) ? std::nullopt : std::optional(found);
  if (c == Comparison::NotEqual) return SameValue(have, haveNumber, want) ? std::optional(found) : std::nullopt;
  auto h = haveNumber ? haveNumber : AsNumber(have);
  if (!h) return found + ", not a number to compare with " + ComparisonText(c) + " " + want;
  const double a = *h, b = *AsNumber(want);
  // Orderings are exact, without the tolerance of equality: 2.99999 counts as equal to 3 but not
  // as greater than or equal to it.
  bool holds = c == Comparison::Less ? a < b : c == Comparison::LessOrEqual ? a <= b : c == Comparison::Greater ? a > b : a >= b;
  if (holds) return std::nullopt;
  return found + ", not " + ComparisonText(c) + " " + want;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioScript script, bool trace) : script_(std::move(script)), trace_(trace) {}

// Needs the profile store open, and belongs before the first scene loads so that the game starts
// with these values. It stops at the first command that is not a pref; a pref further down fails
// the script before any frame is played.
bool ScenarioRunner::SeedProfile() {
  auto& store = engine::Prefs::Instance();
  size_t i = 0;
  for (; i < script_.commands.size() && script_.commands[i].verb == "pref"; ++i) {
    const ScenarioCommand& c = script_.commands[i];
    const std::string& key = c.words[0];
    std::string value = Unquoted(c.Rest(1));
    auto n = AsNumber(value);
    // The spelling picks the stored type: 3 becomes an int, 3.0 and 1e3 become floats. A whole
    // number of 2147483648 or more in size would overflow the 32-bit int, so it is stored as a
    // float too.
    if (n && value.find_first_of(".eE") == std::string::npos && std::fabs(*n) < 2147483648.0) {
      store.SetInt(key, static_cast<std::int32_t>(*n));
    } else if (n) {
      store.SetFloat(key, static_cast<float>(*n));
    } else {
      store.SetString(key, value);
    }
  }
  if (i > 0) store.Flush();  // nothing seeded, nothing to sync (a first launch makes its file here)
  // Run starts here, so the seeded commands are neither traced nor executed again.
  firstNonPref_ = i;
  for (size_t j = i; j < script_.commands.size(); ++j) {
    if (script_.commands[j].verb == "pref") {
      return Fail(script_.commands[j], "pref seeds the profile before the first frame only: put it at the top");
    }
  }
  return true;
}

// Returns 1 at the first command that fails, else 0. When the game quits, the commands after that
// point are not played and the result is still 0.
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

// A log command is left out because Execute prints it with its time when tracing; tracing it here
// as well would show it twice.
void ScenarioRunner::Trace(const ScenarioCommand& c) const {
  if (!trace_ || c.verb == "log") return;
  std::printf("[%7.2fs] %s\n", engine::Time::realtimeSinceStartup(), c.text.c_str());
  std::fflush(stdout);
}

// Always returns false, so a caller can report and give up in one statement. The message goes to
// stderr, apart from the trace and dumps on stdout.
bool ScenarioRunner::Fail(const ScenarioCommand& c, const std::string& why) {
  std::fprintf(stderr, "%s:%d: %s\n  failed: %s\n", script_.file.c_str(), c.line, c.text.c_str(), why.c_str());
  return false;
}

// Every frame a script plays goes through here, including those of the autoplay bots, so the hook
// and the quit test hold for all of them. A count of zero plays nothing.
void ScenarioRunner::RunFrames(long count) {
  for (long i = 0; i < count && !engine::Application::quitRequested(); ++i) {
    if (beforeFrame_) {
      beforeFrame_();
      // The hook may itself have asked to quit, so the test is repeated before the game gets
      // another frame.
      if (engine::Application::quitRequested()) break;
    }
    engine::World::Instance().Frame(kFrameSeconds);
  }
}

// Returns false only after Fail has printed the reason. Commands that feed input, host messages or
// new objects run a frame before returning, so the next command finds the game after it has had a
// chance to react.
bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& w = c.words;
  if (c.verb == "wait") {
    // Seconds are rounded to the nearest whole frame, so a wait shorter than half a frame plays
    // none.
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
    // A tap is a press, a frame, a release and another frame, so the game sees the two in
    // different frames; down and up each do one half. The centre is worked out once, before the
    // press: the release lands on the same point even if the first frame moves or destroys the
    // target, which is not touched again.
    if (c.verb != "up") engine::Input::FeedPointerDown(finger, *centre);
    if (c.verb == "tap") RunFrames(1);
    if (c.verb != "down") engine::Input::FeedPointerUp(finger, *centre);
    RunFrames(1);
  } else if (c.verb == "touch") {
    // The point is used as given, in the same coordinates as the centres fed by tap. A first word
    // other than down or move releases the finger.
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
    // The frame between the two lets the game register the pointer's new place before the scroll
    // arrives.
    RunFrames(1);
    engine::Input::FeedScroll({0, std::stof(w[1])});
    RunFrames(1);
  } else if (c.verb == "host") {
    // Queues a message as if the host had sent it: the first word is its name, and all the text
    // after it is a single parameter.
    engine::Host::Link().Enqueue({w[0], c.Rest(1)});
    RunFrames(1);
  } else if (c.verb == "spawn") {
    try {
      // A fish record makes the fish a spawner would make of it.
      engine::GameObject* g = w[0].rfind("Records/Fish/", 0) == 0 ? FishKind::Spawn(w[0]) : engine::Resources::Instantiate(w[0]);
      g->transform().SetPosition({std::stof(w[1]), std::stof(w[2])});
    } catch (const engine::DataError& e) {
      // Caught here, bad data fails this command with its line in the script; uncaught, it would
      // leave Run and end the whole program as a data error.
      return Fail(c, e.what());
    }
    RunFrames(1);
  } else if (c.verb == "load") {
    // Checked first, so that a misspelt name fails at this command.
    if (!engine::SceneManager::Exists(w[0])) return Fail(c, "no scene named '" + w[0] + "'");
    engine::SceneManager::LoadScene(w[0]);
    RunFrames(1);
  } else if (c.verb == "give") {
    // A fish straight into the catch, as the dive or the fish table would put it there.
    PlayerInventory* inventory = PlayerInventory::Instance();
    if (!inventory) return Fail(c, "there is no inventory in this scene");
    FishItemPtr fish;
    try {
      // The clone belongs to the catch: scaled and value are set on it below, and the loaded
      // record keeps its own values.
      fish = Records::Load<FishItem>(w[1])->Clone();
    } catch (const engine::DataError& e) {
      return Fail(c, e.what());
    }
    bool scaled = w[0] == "scaled";
    fish->scaled = scaled;
    // Without a third word the fish keeps the value from its record.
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
    // Tested once against the present state, with no frame played; until is the form that waits.
    if (auto why = Check(c, 0, true)) return Fail(c, *why);
  } else if (c.verb == "until") {
    long limit = std::lround(std::stod(w[0]) / kFrameSeconds);
    // A panel waited for as shown is waited for until its entrance has ended too.
    const bool settle = w[1] == "panel" && w[3] == "shown";
    auto check = [&]() -> std::optional<std::string> {
      auto why = Check(c, 1, true);
      if (!why && settle && !GameProbe::PanelSettled(w[2])) return w[2] + " is still making its entrance";
      return why;
    };
    // Tested before any frame, so a condition that already holds costs no game time. After that
    // one frame and one test alternate until it holds, the limit is reached or the game quits.
    // Repeating the test is harmless to the sent cursor, which moves only on a match.
    std::optional<std::string> why = check();
    for (long i = 0; why && i < limit && !engine::Application::quitRequested(); ++i) {
      RunFrames(1);
      why = check();
    }
    // The reason is the one from the last test, so it describes the state when time ran out.
    if (why) return Fail(c, "not within " + w[0] + " s: " + *why);
  }
  return true;
}

// Prints one line a dive and a summary, for people and for bench/fishing_autoplay.py; a session
// or a level one line an event and a summary, for bench/session_autoplay.py.
bool ScenarioRunner::RunAutoplay(const ScenarioCommand& c) {
  if (c.words[0] != "fish") return RunSessionAutoplay(c);
  FishAutoplay::Settings settings;
  settings.frameSeconds = kFrameSeconds;
  settings.trace = trace_;
  settings.keepCatch = c.words.size() > 2 && c.words[2] == "keep";
  // The bot steps the game through RunFrames, which keeps the window hook and the quit test
  // working while it plays.
  FishAutoplay bot(settings, [this] { RunFrames(1); });
  FishAutoplay::Report report;
  // A failed run still fills the report as far as it got, so the lines below are printed first and
  // the failure is raised after them.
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

// Plays either one level or a session of a given length, told apart by the first word; the second
// word is the level's id or the number of minutes.
bool ScenarioRunner::RunSessionAutoplay(const ScenarioCommand& c) {
  SessionAutoplay::Settings settings;
  settings.fish.frameSeconds = kFrameSeconds;
  settings.fish.trace = trace_;
  bool level = c.words[0] == "level";
  if (level) {
    settings.levelId = static_cast<std::int32_t>(std::stol(c.words[1]));
    settings.minutes = 30;  // far past any level's clock: the level ends it
  } else {
    settings.minutes = std::stof(c.words[1]);
    settings.videos = c.words.size() > 2 && c.words[2] == "videos";
    // Videos include gifts: the word videos turns on both, gifts turns on gifts alone, and
    // anything else neither.
    settings.gifts = settings.videos || (c.words.size() > 2 && c.words[2] == "gifts");
  }
  SessionAutoplay bot(settings, [this] { RunFrames(1); });
  SessionAutoplay::Report r;
  auto why = bot.Run(r);
  std::string kinds;
  for (const auto& [kind, seconds] : r.firstCatch) {
    char buf[64];
    // Builds a list such as "cod 12.5, tuna 40.0". A very long name is cut to fit the buffer,
    // since snprintf never writes past its size.
    std::snprintf(buf, sizeof buf, "%s%s %.1f", kinds.empty() ? "" : ", ", kind.c_str(), static_cast<double>(seconds));
    kinds += buf;
  }
  // Null in a scene without an inventory; both catch counts are then printed as 0.
  auto* inventory = PlayerInventory::Instance();
  std::printf("autoplay %s: %.1f s, coins from customers %lld, bonus board %lld, videos %lld, spent %lld; "
              "fish caught %d, scaled %d, sold %d; %d dives, %d purchases; gear hook %d rod %d knife %d; "
              "catch %d unscaled %d scaled; first catch of each kind (s): %s\n",
              c.words[0].c_str(), static_cast<double>(r.seconds), static_cast<long long>(r.customers),
              static_cast<long long>(r.bonus), static_cast<long long>(r.videos), static_cast<long long>(r.spent),
              r.caught, r.scaled, r.sold, r.dives, r.purchases, BrawnManager::Instance().HookLevel(),
              BrawnManager::Instance().RodLevel(), BrawnManager::Instance().KnifeLevel(),
              inventory ? static_cast<int>(inventory->unscaledFish.size()) : 0,
              inventory ? static_cast<int>(inventory->scaledFish.size()) : 0, kinds.empty() ? "none" : kinds.c_str());
  if (level) {
    std::printf("autoplay level: level %d %s, %d fish, %.1f s left\n", settings.levelId,
                r.levelResult.empty() ? "not ended" : r.levelResult.c_str(), r.levelCaught,
                static_cast<double>(r.levelSecondsLeft));
  }
  std::fflush(stdout);
  // Raised after the summary, so the figures of a failed session are still printed.
  if (why) return Fail(c, *why);
  return true;
}

// `at` is where the condition starts among the command's words: 0 for expect, 1 for until, whose
// first word is the time limit. The words are copied from there, so w[0] is the kind of condition
// for both. With moveCursor false a match on sent leaves the cursor alone.
std::optional<std::string> ScenarioRunner::Check(const ScenarioCommand& c, size_t at, bool moveCursor) {
  const std::vector<std::string> w(c.words.begin() + static_cast<std::ptrdiff_t>(at), c.words.end());
  const std::string& kind = w[0];
  // The text after the condition's first `n` words, as written (a quoted key counts as one word).
  auto restAfter = [&](size_t n) { return c.Rest(at + n); };
  // The object a condition names; every check of an object fails when there is none.
  std::string why;
  auto target = [&]() { return GameProbe::FindTarget(w[1], why); };

  if (kind == "scene") {
    const auto& scene = engine::SceneManager::GetActiveScene().name;
    if (scene == w[1]) return std::nullopt;
    return "the scene is " + Quoted(scene);
  }
  if (kind == "panel") {
    PanelState s = GameProbe::StateOfPanel(w[1]);
    // Indexed by the value of PanelState, so the names must stay in the order of its enumerators;
    // a new state needs its name at the same position.
    const char* names[] = {"shown", "hidden", "absent"};
    std::string have = names[static_cast<int>(s)];
    if (have == w[2]) return std::nullopt;
    return w[1] + " is " + have;
  }
  // A key that was never stored passes for 0: an expected 0 or "less than 5" holds, while an
  // expected 5 fails as not stored.
  if (kind == "pref") {
    auto& store = engine::Prefs::Instance();
    const std::string value = restAfter(2);
    for (auto& e : store.Entries()) {
      if (e.key != w[1]) continue;
      return Compare(PrefText(e.value), std::nullopt, value, "the stored value of " + Quoted(w[1]));
    }
    // An absent key reads as 0 (or as nothing at all).
    if (Unquoted(value).empty() || !Compare("0", 0.0, value, "")) return std::nullopt;
    return Quoted(w[1]) + " is not stored";
  }
  if (kind == "sent" || kind == "notsent") {
    const auto& sent = engine::Host::Link().sent();
    bool withParam = w.size() > 2;
    std::string param = restAfter(2);
    // Commands no longer held are passed over: the search starts at the oldest one held.
    sentCursor_ = std::max(sentCursor_, sent.firstKept());
    // A match puts the cursor just behind it, so order and repeats count. With A, B, A sent,
    // expecting A, B, A moves the cursor to 1, 2 and 3, and a fourth expectation of A fails.
    // Expecting B first would pass over the first A. Without a parameter in the condition, the
    // command's name alone has to match.
    for (size_t i = sentCursor_; i < sent.size(); ++i) {
      if (sent[i].command != w[1] || (withParam && sent[i].parameter != param)) continue;
      // notsent searches from the cursor to the newest command and never moves it, so it speaks of
      // the time since the last match.
      if (kind == "notsent") return "it was sent (" + sent[i].command + " " + Quoted(sent[i].parameter) + ")";
      if (moveCursor) sentCursor_ = i + 1;
      return std::nullopt;
    }
    if (kind == "notsent") return std::nullopt;
    std::string seen;
    // At most twelve commands are listed, to keep the message readable.
    for (size_t i = sentCursor_; i < sent.size() && i < sentCursor_ + 12; ++i) {
      seen += " " + sent[i].command + "(" + sent[i].parameter + ")";
    }
    return "not sent after the previous match; sent since:" + (seen.empty() ? std::string(" nothing") : seen);
  }
  if (kind == "log") {
    if (log_.Contains(restAfter(1))) return std::nullopt;
    return "no log line contains it";
  }
  if (kind == "text") {
    engine::GameObject* object = target();
    if (!object) return why;
    auto shown = GameProbe::TextOf(*object);
    // An object without a text element fails even when empty text is expected.
    if (!shown) return Quoted(w[1]) + " has no text element";
    // Compared as exact text, without the number rule of Compare: "7.0" does not match "7".
    if (*shown == Unquoted(restAfter(2))) return std::nullopt;
    return "it shows " + Quoted(*shown);
  }
  if (kind == "count") {
    auto n = GameProbe::CatchCount(w[1] == "scaled");
    if (!n) return "the game has no catch inventory";
    // The count is passed as a number too, so orderings work on it directly.
    return Compare(std::to_string(*n), *n, restAfter(2), "the count");
  }
  if (kind == "active" || kind == "exists") {
    engine::GameObject* object = target();
    if (kind == "exists") {
      // Here a missing object is an answer and not a failure: "exists false" holds when nothing is
      // found. "active false" needs the object to be there and inactive.
      if ((w[2] == "true") == (object != nullptr)) return std::nullopt;
      return object ? Quoted(w[1]) + " exists" : why;
    }
    if (!object) return why;
    bool active = object->activeInHierarchy();
    if ((w[2] == "true") == active) return std::nullopt;
    return std::string("it is ") + (active ? "active" : "inactive");
  }
  if (kind == "position" || kind == "velocity") {
    engine::GameObject* object = target();
    if (!object) return why;
    engine::Vec2 have;
    if (kind == "position") {
      engine::Vec3 p = object->transform().position();
      have = {p.x, p.y};
    } else {
      auto* body = object->GetComponent<engine::Rigidbody2D>();
      if (!body) return Quoted(w[1]) + " has no Rigidbody2D";
      have = body->velocity();
    }
    // The tolerance applies to x and y separately. With the default of 0.01, (1.008, 2) passes for
    // (1, 2) and (1.02, 2) does not. For a position, z is not compared.
    const float tolerance = w.size() > 4 ? std::stof(w[4]) : 0.01f;
    if (std::fabs(have.x - std::stof(w[2])) <= tolerance && std::fabs(have.y - std::stof(w[3])) <= tolerance) {
      return std::nullopt;
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, "its %s is (%g, %g), more than %g off", kind.c_str(), static_cast<double>(have.x),
                  static_cast<double>(have.y), static_cast<double>(tolerance));
    return std::string(buf);
  }
  if (kind == "rotation") {
    // The object's local angles in degrees, each in (-180, 180] so that 180 and -180 agree.
    engine::GameObject* object = target();
    if (!object) return why;
    engine::Vec3 e = object->transform().localEulerAngles();
    // fmod keeps the sign, so one correction either way is enough: 270 becomes -90, 540 becomes
    // 180, and -180 becomes 180.
    auto wrap = [](float a) {
      a = std::fmod(a, 360.0f);
      if (a <= -180) a += 360;
      if (a > 180) a -= 360;
      return a;
    };
    float have[3] = {wrap(e.x), wrap(e.y), wrap(e.z)};
    bool same = true;
    // The expected angles are wrapped as well, so a script may write 270 where the object reports
    // -90.
    for (int i = 0; i < 3; ++i) same = same && std::fabs(have[i] - wrap(std::stof(w[2 + i]))) < 0.01f;
    if (same) return std::nullopt;
    char buf[96];
    std::snprintf(buf, sizeof buf, "its rotation is (%g, %g, %g)", have[0], have[1], have[2]);
    return std::string(buf);
  }
  // <Type>.<field> [comparison] <value>
  size_t dot = kind.find('.');
  std::string text;
  std::optional<double> number;
  // Every kind not handled above is read as a component's setting, and the probe's own reason is
  // the answer when it finds none.
  if (!GameProbe::ReadSetting(kind.substr(0, dot), kind.substr(dot + 1), text, number, why)) return why;
  // When the setting has a numeric value, that number is compared and the text serves for the
  // message.
  return Compare(text, number, restAfter(1), "it");
}

}  // namespace deckhand
