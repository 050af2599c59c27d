#pragma once
// Breaks UTF-8 text into lines that fit a width: at spaces in Latin text, between any two CJK
// characters (closing punctuation stays with the character before it), and at every '\n'.
// A word wider than the whole line is cut between characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextLayout {
 public:
  using Measure = std::function<int(std::string_view)>;  // pixel width of one line of text

  // With `wrap` false only '\n' breaks lines. A width of 0 or less never breaks.
  static std::vector<std::string> Wrap(std::string_view text, int maxWidth, bool wrap, const Measure& measure);

  // Decodes one code point at `i` and advances it; invalid bytes read as U+FFFD, one byte each.
  static char32_t Next(std::string_view text, size_t& i);
  static bool IsCjk(char32_t c);
};

}  // namespace engine
