#pragma once
// Big inputs from small ones, so that a fuzz target reaches its reader's caps (16 MiB files,
// 5,000 objects, 64 levels) without libFuzzer mutating megabytes: a part that reads
//
//   @grow N|A|B|C|D|E
//
// stands for A, then B N times, then C, then D N times, then E: a list of N objects (B "{}," )
// or N levels of nesting (B an opening, D its closing). N is clipped so that the result stays
// under 17 MiB, just past the data files' cap. Any other part is taken as it is.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace fuzzing {

inline std::string Grow(std::string_view part) {
  constexpr std::string_view kWord = "@grow ";
  constexpr std::size_t kMaxBytes = 17u << 20;
  if (part.substr(0, kWord.size()) != kWord) return std::string(part);
  part.remove_prefix(kWord.size());
  std::size_t n = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
  if (ec != std::errc() || end == part.data() + part.size() || *end != '|') return std::string(part);
  part.remove_prefix(static_cast<std::size_t>(end - part.data()) + 1);
  std::string_view pieces[5];
  for (int i = 0; i < 4; ++i) {
    const std::size_t bar = part.find('|');
    pieces[i] = part.substr(0, bar);
    part = bar == std::string_view::npos ? std::string_view() : part.substr(bar + 1);
  }
  pieces[4] = part;
  const std::size_t fixed = pieces[0].size() + pieces[2].size() + pieces[4].size();
  const std::size_t each = pieces[1].size() + pieces[3].size();
  // Nothing to repeat, or no room for it: N counts for nothing.
  n = each == 0 || fixed >= kMaxBytes ? 0 : std::min(n, (kMaxBytes - fixed) / each);
  std::string out;
  out.reserve(fixed + each * n);
  out += pieces[0];
  for (std::size_t i = 0; i < n; ++i) out += pieces[1];
  out += pieces[2];
  for (std::size_t i = 0; i < n; ++i) out += pieces[3];
  out += pieces[4];
  return out;
}

}  // namespace fuzzing
