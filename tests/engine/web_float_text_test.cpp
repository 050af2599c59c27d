// The web build's number texts (engine/platform/web/float_text.h) against the desktop's standard
// library: what the web writes for a price, a catch weight or a file time must read as the desktop's.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/web/float_text.h"

namespace {

template <class T>
std::string Std(T value) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

TEST(WebFloatText, FloatsReadAsTheStandardLibraryWritesThem) {
  const float cases[] = {0.0f, -0.0f, 1.0f, 1.5f, 99.5f, 250.0f, 1234567.0f, 0.1f, 0.3f, 1.0f / 3, -2.5f, 1e-7f,
                         1.5e-7f, 1e20f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(), 16777216.0f,
                         100000000.0f, 123456789.0f, 0.000123f, 5e-5f};
  for (float v : cases) EXPECT_EQ(engine::web_gaps::Shortest(v), Std(v)) << "float " << v;
}

TEST(WebFloatText, DoublesReadAsTheStandardLibraryWritesThem) {
  const double cases[] = {0.0, 1.0, 0.1, 1.0 / 3, 2.5e-300, 1e100, 123456.789, -42.0, 9007199254740993.0, 1e21, 1e22,
                          std::numeric_limits<double>::max()};
  for (double v : cases) EXPECT_EQ(engine::web_gaps::Shortest(v), Std(v)) << "double " << v;
}

TEST(WebFloatText, WideIntegersInDecimal) {
  EXPECT_EQ(engine::web_gaps::Decimal(0), "0");
  EXPECT_EQ(engine::web_gaps::Decimal(-17), "-17");
  EXPECT_EQ(engine::web_gaps::Decimal(static_cast<__int128>(1) << 100), "1267650600228229401496703205376");
  const __int128 lowest = -(static_cast<__int128>(1) << 126) * 2;  // the smallest __int128
  EXPECT_EQ(engine::web_gaps::Decimal(lowest), "-170141183460469231731687303715884105728");
}

}  // namespace
