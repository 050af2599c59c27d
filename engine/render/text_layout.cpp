/*
 * Splits text into paragraphs at '\n' and fills each line with as many units as fit, a unit being
 * a piece that is split only when it is wider than a line. Wrap drives this with the caller's
 * measure: Units cuts a paragraph into pieces, and BreakLongWord handles one too wide by itself.
 * Both step with Next, so cuts fall between decoded characters, not inside them.
 */
#include "engine/render/text_layout.h"

namespace engine {
namespace {

bool IsClosingPunctuation(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'！': case U'？': case U'；': case U'：': case U'、':
    case U'）': case U'》': case U'」': case U'』': case U'】': case U'”': case U'’': case U'…':
    case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')':
      return true;
    default:
      return false;
  }
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// The pieces a line may break between: a word with its trailing spaces, or one CJK character
// with any closing punctuation and spaces after it.
std::vector<std::string_view> Units(std::string_view p) {
  std::vector<std::string_view> units;
  size_t i = 0;
  while (i < p.size()) {
    size_t start = i;
    char32_t c = TextLayout::Next(p, i);
    // A word runs on to a space or a CJK character but keeps closing punctuation, so "ab,cd" is
    // one unit. A CJK character skips this loop and takes only what may trail it: "你好，ok" gives
    // "你", "好，" and "ok".
    if (!TextLayout::IsCjk(c) && c != ' ') {
      size_t j = i;
      while (j < p.size()) {
        size_t k = j;
        char32_t d = TextLayout::Next(p, k);
        if (d == ' ' || (TextLayout::IsCjk(d) && !IsClosingPunctuation(d))) break;
        j = k;
      }
      i = j;
    }
    while (i < p.size()) {
      size_t k = i;
      char32_t d = TextLayout::Next(p, k);
      if (d != ' ' && !IsClosingPunctuation(d)) break;
      i = k;
    }
    units.push_back(p.substr(start, i - start));
  }
  return units;
}

void BreakLongWord(std::string_view word, int maxWidth, const TextLayout::Measure& measure,
                   std::vector<std::string>& lines, std::string& line) {
  size_t i = 0;
  while (i < word.size()) {
    size_t k = i;
    TextLayout::Next(word, k);
    std::string candidate = line + std::string(word.substr(i, k - i));
    // A character goes on an empty line even if it is too wide, or the loop would not end.
    // Otherwise the full line is stored and the same character tried again. At 10 pixels a
    // character and a width of 25, "abcde" stores "ab" and "cd" and leaves "e" in line for the
    // next unit to join.
    if (!line.empty() && measure(TrimRight(candidate)) > maxWidth) {
      lines.emplace_back(TrimRight(line));
      line.clear();
      continue;
    }
    line = std::move(candidate);
    i = k;
  }
}

}  // namespace

// The caller must keep i below s.size(), as the first byte is read unchecked.
char32_t TextLayout::Next(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The lead byte keeps its low bits and each later byte adds six: E4 BD A0 starts at 4, then
  // becomes 0x13D and 0x4F60.
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return c;
}

bool TextLayout::IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<std::string> TextLayout::Wrap(std::string_view text, int maxWidth, bool wrap, const Measure& measure) {
  // Each paragraph adds at least one line: empty text gives one empty line, and "a\n" gives "a"
  // and an empty line.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (!wrap || maxWidth <= 0 || measure(TrimRight(paragraph)) <= maxWidth) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      for (std::string_view unit : Units(paragraph)) {
        if (line.empty()) unit = TrimLeft(unit);
        if (unit.empty()) continue;
        std::string candidate = line + std::string(unit);
        // Trailing spaces are left out of the width, so a word still fits when only the space
        // after it would pass the edge.
        if (measure(TrimRight(candidate)) <= maxWidth) {
          line = std::move(candidate);
          continue;
        }
        if (!line.empty()) {
          lines.emplace_back(TrimRight(line));
          line.clear();
          unit = TrimLeft(unit);
        }
        if (measure(TrimRight(unit)) <= maxWidth) line = std::string(unit);
        else BreakLongWord(unit, maxWidth, measure, lines, line);
      }
      lines.emplace_back(TrimRight(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
