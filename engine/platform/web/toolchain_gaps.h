// The web build's toolchain gaps (Emscripten 3.1.6, libc++ 13), filled here for every file of the
// web build (cmake/web.cmake includes it ahead of each one), so that the game's code stays as
// the desktop compiles it. The texts themselves are made in float_text.h.
#pragma once
#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/platform/web/float_text.h"

namespace std {

namespace web_gaps_detail {
inline to_chars_result Write(char* first, char* last, const std::string& text) {
  if (text.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc()};
}
}  // namespace web_gaps_detail

// libc++ 13 has no floating-point to_chars.
inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_gaps_detail::Write(first, last, engine::web_gaps::Shortest(value));
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_gaps_detail::Write(first, last, engine::web_gaps::Shortest(value));
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  char text[400];
  const char* spec = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  std::snprintf(text, sizeof text, spec, precision, value);
  return web_gaps_detail::Write(first, last, text);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return to_chars(first, last, static_cast<double>(value), format, precision);
}

#if !defined(__cpp_lib_bit_cast)
// libc++ 13 has no bit_cast (the same copy of the bytes, without constexpr).
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
inline To bit_cast(const From& from) noexcept {
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}
#endif

// file_time_type counts in __int128 here, which no to_string overload takes without ambiguity.
inline string to_string(__int128 value) { return engine::web_gaps::Decimal(value); }

}  // namespace std
#endif
