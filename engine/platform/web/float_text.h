// Number texts for the web build's toolchain gaps (toolchain_gaps.h): what C++17's to_chars
// writes for a float or double (the shortest text that reads back as the same value, the plain
// form unless the exponent form is shorter) and the decimal text of a 128-bit integer. Plain C++,
// so the desktop's tests hold them to the desktop's standard library.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::web_gaps {

template <class T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
  else return static_cast<T>(std::strtod(text, nullptr));
}

// The exponent form as to_chars writes it: "1e+20", "1.5e-07" (no trailing zeros, two exponent
// digits at least).
inline std::string ExponentForm(const char* printed) {
  std::string text = printed;
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e), exponent = text.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

// The shortest round-trip text of a finite `value`.
template <class T>
std::string Shortest(T value) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[400];
  std::string exponent;
  const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buffer, sizeof buffer, "%.*e", p - 1, static_cast<double>(value));
    if (ReadBack<T>(buffer) == value) {
      exponent = ExponentForm(buffer);
      break;
    }
  }
  std::string plain;
  for (int f = 0; f <= 330; ++f) {
    std::snprintf(buffer, sizeof buffer, "%.*f", f, static_cast<double>(value));
    if (ReadBack<T>(buffer) == value) {
      plain = buffer;
      break;
    }
  }
  return !plain.empty() && plain.size() <= exponent.size() ? plain : exponent;
}

inline std::string Decimal(__int128 value) {
  const bool negative = value < 0;
  unsigned __int128 rest = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    rest /= 10;
  } while (rest != 0);
  return negative ? "-" + digits : digits;
}

}  // namespace engine::web_gaps
