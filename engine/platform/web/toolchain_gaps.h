// The web build's toolchain gaps (Emscripten 3.1.6, libc++ 13), filled here for every file of the
// web build (it is included ahead of each one by cmake/web.cmake), so that the game's code stays
// as the desktop compiles it. Each gap is named with what fills it.
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

// libc++ 13 has no floating-point to_chars. Shortest text that reads back as the same value, the
// shorter of the plain and the exponent form (the plain one on a tie), as C++17 asks.
namespace web_gaps {
template <class T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
  else return static_cast<T>(std::strtod(text, nullptr));
}

template <class T>
to_chars_result Write(char* first, char* last, const char* text) {
  const size_t n = std::strlen(text);
  if (n > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  std::memcpy(first, text, n);
  return {first + n, errc()};
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
  char general[64] = "", plain[400] = "";
  const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(general, sizeof general, "%.*e", p - 1, static_cast<double>(value));
    if (ReadBack<T>(general) == value) break;
  }
  for (int f = 0; f <= 60; ++f) {
    std::snprintf(plain, sizeof plain, "%.*f", f, static_cast<double>(value));
    if (ReadBack<T>(plain) == value) break;
    plain[0] = '\0';
  }
  // "1.5e+00" is written "1.5e+00" by to_chars too; only pick it when strictly shorter.
  const bool usePlain = plain[0] != '\0' && std::strlen(plain) <= std::strlen(general);
  return Write<T>(first, last, usePlain ? plain : general);
}
}  // namespace web_gaps

inline to_chars_result to_chars(char* first, char* last, float value) { return web_gaps::Shortest(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return web_gaps::Shortest(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  char text[400];
  const char* spec = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  std::snprintf(text, sizeof text, spec, precision, value);
  return web_gaps::Write<double>(first, last, text);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return to_chars(first, last, static_cast<double>(value), format, precision);
}

// file_time_type counts in __int128 here, which no to_string overload takes without ambiguity.
inline string to_string(__int128 value) {
  if (value >= static_cast<__int128>(-0x7fffffffffffffffLL) && value <= static_cast<__int128>(0x7fffffffffffffffLL)) {
    return to_string(static_cast<long long>(value));
  }
  const bool negative = value < 0;
  unsigned __int128 rest = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
  string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    rest /= 10;
  } while (rest != 0);
  return negative ? "-" + digits : digits;
}

}  // namespace std
#endif
