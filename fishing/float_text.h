#pragma once
// A float as the shops and the catch view print it: the shortest text that reads back as the
// same number, nothing added (250 prints "250", 99.5 prints "99.5").
#include <charconv>
#include <string>

namespace deckhand {

inline std::string FloatText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace deckhand
