#pragma once
// One limit on how deeply JSON may nest, for every reader of it: data files and packages, the
// simulated host's settings and the host's messages. The parser itself keeps no stack per level,
// but what walks a parsed value afterwards (the object builder, printing a value back for a
// message) recurses once per level, so a hostile file 20,000 levels deep would end the process
// on its stack. The check scans the text without recursion before it is parsed.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Lists and objects inside each other; the game's own data nests under 20 levels. Object trees
// built from data (templates included) are held to the same number of levels.
inline constexpr int kMaxJsonDepth = 64;

// The byte offset of the bracket that opens level kMaxJsonDepth + 1, or npos when the text nests
// no deeper (brackets inside strings do not count). Text that is no JSON at all is left to the
// parser to refuse.
std::size_t FindJsonTooDeep(std::string_view text);

// "nested more than 64 levels deep (lists and objects inside each other)": the one wording of the
// refusal, so that every reader says the same.
std::string JsonTooDeepReason();

}  // namespace engine
