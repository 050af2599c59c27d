/*
 * Turns the text of a scenario script into a checked list of commands. A line is trimmed, split
 * into words, looked up in the command table for its word count and then put through the checks of
 * its verb. The first bad line throws with its number and the reason, so a caller gets a whole
 * script or none. Conditions after expect and until have their own table and go through
 * CheckConditionShape. The helpers hand back a problem as an optional string, which the parser
 * turns into the exception. Scenes, targets and records are not looked up here.
 */
#include "app/scenario_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/wall_clock.h"
#include "engine/core/bounded_file.h"

namespace deckhand {
namespace {

// Upper bound for forms that end in free text: no word count exceeds it, so the maxWords test
// passes.
constexpr std::size_t kAny = SIZE_MAX;

// Every command, with the words it takes after it (an expect/until condition checks its own).
const std::vector<ScenarioWord> kCommands = {
    {"wait", 1, 1, "wait <seconds>"},
    {"frames", 1, 1, "frames <n>"},
    {"pref", 2, kAny, "pref <key> <value>"},
    {"tap", 1, 2, "tap <target> [finger]"},
    {"down", 1, 2, "down <target> [finger]"},
    {"up", 1, 2, "up <target> [finger]"},
    {"touch", 3, 4, "touch <down|move|up> <x> <y> [finger]"},
    {"wheel", 2, 2, "wheel <target> <notches>"},
    {"key", 2, 2, "key <down|up> <key>"},
    {"host", 1, kAny, "host <method> [payload]"},
    {"spawn", 3, 3, "spawn <template or fish record> <x> <y>"},
    {"give", 2, 3, "give <unscaled|scaled> <record> [value]"},
    {"load", 1, 1, "load <scene>"},
    {"clock", 1, 2, "clock <yyyy-mm-dd> [HH:MM[:SS]]"},
    {"screen", 2, 2, "screen <width> <height>"},
    {"autoplay", 2, 3, "autoplay fish <dives> [keep] | session <minutes> [gifts|videos] | level <n>"},
    {"screenshot", 1, 1, "screenshot <file.png>"},
    {"log", 1, kAny, "log <text>"},
    {"dump", 0, 0, "dump"},
    {"expect", 1, kAny, "expect <condition>"},
    {"until", 2, kAny, "until <seconds> <condition>"},
};

// CheckConditionShape reaches the field form through kConditions.back(), so that entry has to stay
// last; a new condition goes above it.
const std::vector<ScenarioWord> kConditions = {
    {"scene", 1, 1, "scene <name>"},
    {"panel", 2, 2, "panel <Type> <shown|hidden|absent>"},
    {"pref", 2, kAny, "pref <key> [comparison] <value>"},
    {"sent", 1, kAny, "sent <command> [parameter]"},
    {"notsent", 1, kAny, "notsent <command> [parameter]"},
    {"log", 1, kAny, "log <text>"},
    {"text", 2, kAny, "text <target> <text>"},
    {"count", 2, 3, "count <unscaled|scaled> [comparison] <n>"},
    {"active", 2, 2, "active <target> <true|false>"},
    {"exists", 2, 2, "exists <target> <true|false>"},
    {"position", 3, 4, "position <target> <x> <y> [tolerance]"},
    {"velocity", 3, 4, "velocity <target> <x> <y> [tolerance]"},
    {"rotation", 4, 4, "rotation <target> <x> <y> <z>"},
    {"<Type>.<field>", 1, kAny, "<Type>.<field> [comparison] <value>"},
};

// Compares the whole name, case included. The pointer refers into the table itself, so it is valid
// as long as the table is; nullptr means the word is unknown.
const ScenarioWord* Find(const std::vector<ScenarioWord>& table, const std::string& name) {
  for (const ScenarioWord& w : table) {
    if (name == w.name) return &w;
  }
  return nullptr;
}

// "wait, frames, pref, ...": the names of a table, for the message about an unknown one.
std::string NamesOf(const std::vector<ScenarioWord>& table) {
  std::string out;
  for (const ScenarioWord& w : table) out += (out.empty() ? "" : ", ") + std::string(w.name);
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words, noting where each ends. The word at `quotedAt` (the verb is 0) may be
// written in double quotes and then holds spaces; a missing closing quote is reported in `error`.
std::vector<std::string> SplitWords(const std::string& s, std::vector<size_t>& ends, size_t quotedAt,
                                    std::string& error) {
  // `out` and `ends` grow together, one end for each word. For `pref "a b" 1` with quotedAt 1 the
  // words are pref, a b and 1, and the ends are 4, 10 and 12: a quoted word ends after its closing
  // quote, though it is stored without the quotes.
  std::vector<std::string> out;
  ends.clear();
  size_t pos = 0;
  while (true) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    if (pos >= s.size()) break;
    // out.size() is the index of the word about to be read, so a quote opens a quoted word at that
    // one place; elsewhere it is an ordinary character. With quotedAt SIZE_MAX no word is read as
    // quoted.
    if (out.size() == quotedAt && s[pos] == '"') {
      size_t close = s.find('"', pos + 1);
      if (close == std::string::npos) {
        // The words read so far go back together with the error, so the caller has to look at
        // `error` before it relies on the list.
        error = "the quoted key has no closing quote";
        return out;
      }
      if (close + 1 < s.size() && !IsSpace(s[close + 1])) {
        error = "the quoted key must be followed by a space";
        return out;
      }
      if (close == pos + 1) {
        error = "the quoted key is empty";
        return out;
      }
      out.push_back(s.substr(pos + 1, close - pos - 1));
      pos = close + 1;
    } else {
      size_t end = pos;
      while (end < s.size() && !IsSpace(s[end])) ++end;
      out.push_back(s.substr(pos, end - pos));
      pos = end;
    }
    ends.push_back(pos);
  }
  return out;
}

// The position of the profile key (the verb is 0) in `pref`, `expect pref` and `until T pref`.
size_t PrefKeyAt(const std::vector<std::string>& w) {
  // SIZE_MAX stands for "no key here". It exceeds every index, so the caller's single test `keyAt
  // < words.size()` covers this case as well as a bare `pref` with no key after it.
  if (w.empty()) return SIZE_MAX;
  if (w[0] == "pref") return 1;
  if (w[0] == "expect" && w.size() > 1 && w[1] == "pref") return 2;
  if (w[0] == "until" && w.size() > 2 && w[2] == "pref") return 3;
  return SIZE_MAX;
}

// Fingers a script may use: 0 (the default, also the mouse) to 9.
constexpr int kMaxFinger = 9;

// One digit exactly, so Finger() can later pass the word to std::stoi without a failure; "01" and
// "-1" are refused.
bool IsFinger(const std::string& s) {
  if (s.empty() || s.size() > 1 || s[0] < '0' || s[0] > '0' + kMaxFinger) return false;
  return true;
}

// Asks whether strtod uses up the whole word, so "5s" fails. Spellings such as "inf" or "1e999"
// pass, because size is not judged here; CheckNumber refuses those.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// What a number word of a command may be; the runner turns each into a float or a frame count, so
// every value here is one it can hold.
struct NumberRule {
  // Both ends are allowed values.
  double min, max;
  bool whole;
  const char* what;  // "seconds from 0 to 3600", for the message
};
constexpr NumberRule kSeconds{0, 3600, false, "seconds from 0 to 3600"};
// 216000 frames are the 3600 seconds of kSeconds at 60 frames a second, so `frames` and `wait` can
// cover the same span.
constexpr NumberRule kFrames{0, 216000, true, "a whole number of frames from 0 to 216000"};
constexpr NumberRule kPixels{-100000, 100000, false, "pixels from -100000 to 100000"};
constexpr NumberRule kWorldUnits{-100000, 100000, false, "world units from -100000 to 100000"};
constexpr NumberRule kFishValue{0, 1000000, true, "a whole number from 0 to 1000000"};
constexpr NumberRule kDegrees{-36000, 36000, false, "degrees from -36000 to 36000"};
constexpr NumberRule kFishCount{0, 1000000, true, "a whole number of fish from 0 to 1000000"};
constexpr NumberRule kNotches{-100, 100, false, "wheel notches from -100 to 100"};
constexpr NumberRule kScreenSide{320, 7680, true, "a whole number of pixels from 320 to 7680"};

// Nullopt when `s` is a number the rule allows; else what is wrong.
std::optional<std::string> CheckNumber(const std::string& s, const NumberRule& rule) {
  const std::string refused = "expected " + std::string(rule.what) + ", got '" + s + "'";
  if (s.empty()) return refused;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would refuse a good number.
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return refused;
  // The range limits below would catch a value too large for a float, but not one too small: 1e-50
  // fits a double and lies between most limits, yet is out of a float's range.
  errno = 0;
  std::strtof(s.c_str(), &end);  // the runner reads coordinates as floats: no value too fine for one
  if (errno == ERANGE) return refused;
  // The value is judged, not its spelling: for a whole-number rule "1e3" passes as 1000 and "2.5"
  // is refused because its floor is 2.
  if (v < rule.min || v > rule.max || (rule.whole && v != std::floor(v))) return refused;
  return std::nullopt;
}

bool IsRelaunchLine(const std::string& trimmed) { return trimmed == "#--- relaunch"; }

// Takes digits only, so no sign, point or exponent. At most five of them reach std::stol, which
// therefore cannot overflow; five are needed for the top value, 10000.
bool IsCount(const std::string& s) {
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  long n = std::stol(s);
  return n >= 1 && n <= 10000;
}

}  // namespace

const std::vector<ScenarioWord>& ScenarioCommands() { return kCommands; }
const std::vector<ScenarioWord>& ScenarioConditions() { return kConditions; }

// The comparison has to stand as a word of its own: ">=" is one, ">=2" is not and gives nullopt,
// which callers read as a plain value.
std::optional<Comparison> ComparisonOf(const std::string& word) {
  static const std::pair<const char*, Comparison> kWords[] = {
      {"==", Comparison::Equal},   {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
      {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater}, {">=", Comparison::GreaterOrEqual}};
  for (const auto& [text, c] : kWords) {
    if (word == text) return c;
  }
  return std::nullopt;
}

const char* ComparisonText(Comparison c) {
  switch (c) {
    case Comparison::Equal: return "==";
    case Comparison::NotEqual: return "!=";
    case Comparison::Less: return "<";
    case Comparison::LessOrEqual: return "<=";
    case Comparison::Greater: return ">";
    case Comparison::GreaterOrEqual: return ">=";
  }
  // Reached only by a value outside the enumeration; the switch covers all six named ones.
  return "==";
}

// Takes off one outer pair and leaves inner quotes alone. The size test keeps a lone quote
// character from counting as both the opening and the closing one.
std::string Unquoted(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// Case matters: "A" and "SPACE" are keys, "a" and "Space" are not. A new name also belongs in the
// message ParseScenarioText writes for an unknown key.
bool IsKeyName(const std::string& name) {
  static const char* const kNamed[] = {"LEFT", "RIGHT", "UP", "DOWN", "SPACE", "RETURN", "ESCAPE", "LSHIFT"};
  if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
  for (const char* known : kNamed) {
    if (name == known) return true;
  }
  return false;
}

// The part keeps the script's total in `launches`, and its commands keep their own line numbers,
// so messages still point into the full file. A number with no commands gives an empty list.
ScenarioScript ScenarioScript::OnlyLaunch(int n) const {
  ScenarioScript part{file, {}, launches};
  for (const ScenarioCommand& c : commands) {
    if (c.launch == n) part.commands.push_back(c);
  }
  return part;
}

namespace {

// The words after a condition's subject: an optional comparison and the value. An ordering needs
// one number; equality and != take the rest of the line.
std::optional<std::string> CheckComparedValue(const std::vector<std::string>& w, size_t at, const std::string& form) {
  // `at` is where the comparison or the value starts: in `pref key < 5` it is 2, in `Type.field <
  // 5` it is 1.
  if (at >= w.size()) return "expected a value: " + form;
  auto comparison = ComparisonOf(w[at]);
  // Without a comparison the rest of the line is the value to equal, and any text will do.
  if (!comparison) return std::nullopt;
  if (at + 1 >= w.size()) return std::string("expected a value after '") + w[at] + "': " + form;
  if (*comparison == Comparison::Equal || *comparison == Comparison::NotEqual) return std::nullopt;
  // at + 2 is the size when exactly one word follows the comparison: for `Type.field < 5` that is
  // 1 + 2 = 3 words. An ordering against text or several words is refused.
  if (at + 2 != w.size() || !IsNumber(w[at + 1])) {
    return std::string("'") + w[at] + "' compares numbers: expected one number after it: " + form;
  }
  return std::nullopt;
}

constexpr NumberRule kTolerance{0, 100000, false, "a tolerance from 0 to 100000"};

}  // namespace

std::optional<std::string> CheckConditionShape(const std::vector<std::string>& w) {
  if (w.empty()) return "expected a condition (" + NamesOf(kConditions) + ")";
  const std::string& k = w[0];
  // A dot inside the word marks a field; one at either end does not, so ".x" and "x." fall through
  // to the table and are reported as unknown.
  const bool isField = k.find('.') != std::string::npos && k.front() != '.' && k.back() != '.';
  const ScenarioWord* word = isField ? &kConditions.back() : Find(kConditions, k);
  if (!word) return "unknown condition '" + k + "' (conditions: " + NamesOf(kConditions) + ")";
  const std::string form = word->forms;
  // The first word is the condition's name, hence the minus one. This test has to come before the
  // ones below, which index w[2] and beyond on the strength of each form's minimum.
  if (w.size() - 1 < word->minWords || w.size() - 1 > word->maxWords) {
    return "wrong number of words for '" + k + "': " + form;
  }
  if (k == "panel" && w[2] != "shown" && w[2] != "hidden" && w[2] != "absent") {
    return "panel state is shown, hidden or absent";
  }
  if (k == "count") {
    if (w[1] != "unscaled" && w[1] != "scaled") return "count is of unscaled or scaled fish";
    if (auto e = CheckComparedValue(w, 2, form)) return e;
    // CheckComparedValue takes `count scaled 2 3` for a plain value of two words, so four words
    // without a comparison in the middle are refused here.
    if (w.size() == 4 && !ComparisonOf(w[2])) return "wrong number of words for 'count': " + form;
    // The number is the last word with or without a comparison. This also covers == and !=, after
    // which CheckComparedValue accepts any text.
    return CheckNumber(w.back(), kFishCount);
  }
  if ((k == "active" || k == "exists") && w[2] != "true" && w[2] != "false") return k + " takes true or false";
  if (k == "rotation") {
    for (size_t i = 2; i < 5; ++i) {
      if (auto e = CheckNumber(w[i], kDegrees)) return "rotation takes x, y and z in degrees: " + *e;
    }
  }
  if (k == "position" || k == "velocity") {
    for (size_t i = 2; i < 4; ++i) {
      if (auto e = CheckNumber(w[i], kWorldUnits)) return k + " takes x and y in world units: " + *e;
    }
    if (w.size() == 5) {
      if (auto e = CheckNumber(w[4], kTolerance)) return k + "'s last word is its tolerance: " + *e;
    }
  }
  if (k == "pref") return CheckComparedValue(w, 2, form);
  if (isField) return CheckComparedValue(w, 1, form);
  return std::nullopt;
}

// Meant for tap, down, up and touch. In `touch down 10 20 1` the finger is word 3, after the
// action and two coordinates; in `tap target 1` it is word 1. For another verb word 1 may be text,
// on which std::stoi throws.
int ScenarioCommand::Finger() const {
  size_t fingerAt = verb == "touch" ? 3 : 1;
  return words.size() > fingerAt ? std::stoi(words[fingerAt]) : 0;
}

// wordEnds[0] is the end of the verb, so wordEnds[n] is the end of the nth word after it. For
// `pref "a b" 1`, Rest(1) starts looking at offset 10 and returns "1". An n past the last word
// gives an empty string.
std::string ScenarioCommand::Rest(size_t n) const {
  // Skip the verb and n words, keep the remainder as written.
  size_t pos = n < wordEnds.size() ? wordEnds[n] : text.size();
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  std::string rest = text.substr(pos);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

ScenarioScript ParseScenarioText(const std::string& text, const std::string& name) {
  ScenarioScript script{name, {}};
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // On a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, which leaves an
    // empty string as wanted.
    std::string trimmed = raw.substr(0, raw.find_last_not_of(" \t") + 1);
    // For an empty string find_first_not_of gives npos; the min turns that into 0, as substr
    // throws on a start beyond the end.
    trimmed = trimmed.substr(std::min(trimmed.size(), trimmed.find_first_not_of(" \t")));
    // Has to be tested before the comment test below: the marker starts with '#' too and would be
    // skipped, leaving the whole script in launch 1.
    if (IsRelaunchLine(trimmed)) {
      ++script.launches;
      continue;
    }
    // Only a '#' at the start of a line makes a comment. Later in a line it is part of the words,
    // so `wait 1 # pause` fails on its word count.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    ScenarioCommand c;
    std::string splitError;
    // The first split ignores quotes, because the place of a key is known only once the leading
    // words are. If a key is there and starts with a quote, the line is split again, which also
    // rewrites c.wordEnds to match.
    auto words = SplitWords(trimmed, c.wordEnds, SIZE_MAX, splitError);
    size_t keyAt = PrefKeyAt(words);
    if (keyAt < words.size() && !words[keyAt].empty() && words[keyAt][0] == '"') {
      words = SplitWords(trimmed, c.wordEnds, keyAt, splitError);
    }
    c.line = lineNo;
    c.launch = script.launches;
    c.text = trimmed;
    // Some word exists: the trimmed line is not empty, and a split that stops at a bad quote has
    // already stored the words before the key.
    c.verb = words[0];
    c.words.assign(words.begin() + 1, words.end());
    // Throws, so nothing after a call to it runs for that line. The checks below lean on this, for
    // instance when `command` is used after the null test.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + why + ": " + trimmed);
    };
    if (!splitError.empty()) fail(splitError);
    const ScenarioWord* command = Find(kCommands, c.verb);
    if (!command) fail("unknown command '" + c.verb + "' (commands: " + NamesOf(kCommands) + ")");
    // Must stay ahead of the checks by verb, which index c.words without testing its size again.
    if (c.words.size() < command->minWords || c.words.size() > command->maxWords) {
      fail(std::string("wrong number of words: ") + command->forms);
    }
    // `word` counts from 0 after the verb.
    auto number = [&](size_t word, const NumberRule& rule) {
      if (auto why = CheckNumber(c.words[word], rule)) fail(*why);
    };
    // The IsNumber tests here and below come first for the sake of a shorter message when the word
    // is no number at all; CheckNumber then deals with range and wholeness.
    if ((c.verb == "wait" || c.verb == "frames") && !IsNumber(c.words[0])) fail("expected a number");
    if (c.verb == "wait") number(0, kSeconds);
    if (c.verb == "frames") number(0, kFrames);
    if (c.verb == "until") {
      if (!IsNumber(c.words[0])) fail("expected the seconds to wait first");
      number(0, kSeconds);
    }
    if (c.verb == "touch" && (c.words[0] != "down" && c.words[0] != "move" && c.words[0] != "up")) {
      fail("touch takes down, move or up");
    }
    if (c.verb == "touch") {
      if (!IsNumber(c.words[1]) || !IsNumber(c.words[2])) fail("expected x and y in pixels");
      number(1, kPixels);
      number(2, kPixels);
    }
    if (c.verb == "key" && c.words[0] != "down" && c.words[0] != "up") fail("key takes down or up");
    if (c.verb == "wheel") {
      if (!IsNumber(c.words[1])) fail("expected the wheel's notches after the target (negative rolls down)");
      number(1, kNotches);
    }
    // The finger is optional, so it is checked only when the second word is there.
    if ((c.verb == "tap" || c.verb == "down" || c.verb == "up") && c.words.size() == 2 && !IsFinger(c.words[1])) {
      fail("the finger is a number from 0 to " + std::to_string(kMaxFinger));
    }
    if (c.verb == "touch" && c.words.size() == 4 && !IsFinger(c.words[3])) {
      fail("the finger is a number from 0 to " + std::to_string(kMaxFinger));
    }
    if (c.verb == "key" && !IsKeyName(c.words[1])) {
      fail("unknown key '" + c.words[1] + "' (LEFT, RIGHT, UP, DOWN, SPACE, RETURN, ESCAPE, LSHIFT, A to Z, 0 to 9)");
    }
    if (c.verb == "expect" || c.verb == "until") {
      // For until the first word is the seconds, so `until 5 scene MainScene` hands on scene and
      // MainScene, the same list that `expect scene MainScene` gives.
      std::vector<std::string> cond(c.words.begin() + (c.verb == "until" ? 1 : 0), c.words.end());
      if (auto why = CheckConditionShape(cond)) fail(*why);
    }
    if (c.verb == "autoplay") {
      const std::string& mode = c.words[0];
      if (mode != "fish" && mode != "session" && mode != "level") {
        fail("autoplay plays 'fish <dives> [keep]', 'session <minutes> [gifts|videos]' or 'level <n>'");
      } else if (mode == "fish" && !IsCount(c.words[1])) {
        fail("expected the number of dives (1 to 10000)");
      } else if (mode == "session" && (!IsCount(c.words[1]) || std::stol(c.words[1]) > 600)) {
        fail("expected the session's minutes of game time (1 to 600)");
      } else if (mode == "level" && (!IsCount(c.words[1]) || std::stol(c.words[1]) > 1000)) {
        fail("expected the level's number (1 to 1000)");
      }
      // The extra word depends on the mode: `fish 3 keep` and `session 10 gifts` pass, `level 3
      // keep` does not.
      if (c.words.size() == 3 && !(mode == "session" && (c.words[2] == "gifts" || c.words[2] == "videos")) &&
          !(mode == "fish" && c.words[2] == "keep")) {
        fail("one more word is 'keep' after fish (the catch stays between dives), 'gifts' or 'videos' after a session");
      }
    }
    if (c.verb == "spawn") {
      if (!IsNumber(c.words[1]) || !IsNumber(c.words[2])) fail("expected x and y");
      number(1, kWorldUnits);
      number(2, kWorldUnits);
    }
    if (c.verb == "give" && c.words[0] != "unscaled" && c.words[0] != "scaled") fail("give takes unscaled or scaled");
    if (c.verb == "give" && c.words.size() == 3) {
      if (!IsNumber(c.words[2])) fail("expected the fish's value");
      number(2, kFishValue);
    }
    if (c.verb == "screen") {
      number(0, kScreenSide);
      number(1, kScreenSide);
    }
    // The parsed clock is dropped; only success counts here. Rest(0) reads c.text and c.wordEnds,
    // so both have to be filled in by now.
    if (c.verb == "clock" && !WallClock::Parse(c.Rest(0))) {
      fail("expected a date yyyy-mm-dd, with a time HH:MM or HH:MM:SS after it if wanted");
    }
    // `c` is moved from here on, so a new check belongs above this line.
    script.commands.push_back(std::move(c));
  }
  return script;
}

ScenarioScript ParseScenario(const std::string& file) {
  std::string error;
  // The size limit is applied while reading, before any parsing. The path is also passed on as the
  // script's name, so later messages start with it.
  auto text = engine::BoundedFile::Read(file, kMaxScriptBytes, error);
  if (!text) throw std::runtime_error("--script " + file + ": " + error);
  return ParseScenarioText(*text, file);
}

}  // namespace deckhand
