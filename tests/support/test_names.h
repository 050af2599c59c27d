#pragma once
// Readable, stable names for the cases of parameterised suites. gtest (and ctest, which also shows
// what PrintTo prints) would otherwise name a case by its index and its raw bytes, heap addresses
// included. A case type gets `std::string Name(const Case&)` beside it, and
//   void PrintTo(const Case& c, std::ostream* os) { *os << Name(c); }
//   INSTANTIATE_TEST_SUITE_P(..., testsupport::CaseName());
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

// Letters and digits kept, every other run of characters one '_'; "empty" for nothing at all.
inline std::string NamePart(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c)) out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '_') out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "empty" : out;
}

// -14.9 is "minus14_9", 2.5 is "2_5", 3 is "3".
inline std::string NamePart(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::fabs(value));
  std::string out = value < 0 ? "minus" : "";
  for (const char c : std::string(text)) out += c == '.' ? '_' : c;
  return out;
}

// The name generator: the case's own Name(), found beside its type.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return Name(info.param);
  }
};

}  // namespace testsupport
