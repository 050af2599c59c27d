/*
 * Finds the first bracket past the nesting limit in one pass, holding only a depth counter and an
 * in-string flag.
 */
#include "engine/core/json_depth.h"

namespace engine {

std::size_t FindJsonTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // With a limit of 64, the 64th open bracket passes and the 65th returns its offset.
        if (++depth > kMaxJsonDepth) return i;
        break;
      case ']':
      case '}':
        // Stray closers stop at zero; a negative depth would let later nesting exceed the limit.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::string_view::npos;
}

std::string JsonTooDeepReason() {
  return "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep (lists and objects inside each other)";
}

}  // namespace engine
