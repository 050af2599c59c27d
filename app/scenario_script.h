#pragma once
// A scenario script: one command a line, '#' starts a comment.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace deckhand {

struct ScenarioCommand {
  int line = 0;
  int launch = 1;                 // which launch of the script it belongs to (see below)
  std::string text;               // the line as written, for messages
  std::string verb;               // "wait", "expect", ...
  std::vector<std::string> words; // the words after the verb
  std::vector<size_t> wordEnds;   // where the verb and each word end in `text`
  // The finger of a tap, down, up or touch: its optional last word, 0 when absent.
  int Finger() const;
  // The rest of the line after the first `n` words, with its spaces kept (values are "the rest").
  // A profile key in double quotes (`pref "Agree to the privacy policy" Agreed`) is one word,
  // read without its quotes.
  std::string Rest(size_t n) const;
};

// A script may hold several launches of the game on one profile, separated by lines
// "#--- relaunch"; the commands before the first such line are launch 1.
struct ScenarioScript {
  std::string file;
  std::vector<ScenarioCommand> commands;
  int launches = 1;
  // The same script with only the commands of launch `n` (1-based).
  ScenarioScript OnlyLaunch(int n) const;
};

// One word of the language: a command (`wait`) or a condition (`scene`, after `expect` or
// `until <seconds>`), with the forms it takes as the reference and the error messages write them.
struct ScenarioWord {
  const char* name;
  std::size_t minWords, maxWords;  // words after the name (commands only; conditions check their own)
  const char* forms;
};
// The runner's table of commands and of conditions, in the reference's order.
const std::vector<ScenarioWord>& ScenarioCommands();
const std::vector<ScenarioWord>& ScenarioConditions();

// A comparison after a condition's subject (`expect count scaled >= 2`); absent: equality.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
// The comparison a word spells ("==", "!=", "<", "<=", ">", ">="); nullopt for any other word.
std::optional<Comparison> ComparisonOf(const std::string& word);
const char* ComparisonText(Comparison c);
// A value written in double quotes (`"Fishing Trigger"`) without them; any other value as it is.
std::string Unquoted(const std::string& value);

// The key names `key down|up` takes: those the window reports (engine/input/input.h).
bool IsKeyName(const std::string& name);

// Checks the words of an expect/until condition; returns what is wrong with them.
std::optional<std::string> CheckConditionShape(const std::vector<std::string>& words);

// A script is a few kilobytes of text; a file larger than this is not one.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

// Parses and checks every line; throws std::runtime_error naming the file and the line.
ScenarioScript ParseScenario(const std::string& file);
ScenarioScript ParseScenarioText(const std::string& text, const std::string& name);

}  // namespace deckhand
