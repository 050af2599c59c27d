#pragma once
// Writes a small mono 16-bit 22050 Hz sine WAV, as the game's own sounds are made, for audio tests.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

inline void WriteTone(const std::filesystem::path& file, float seconds) {
  const int rate = 22050;
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> pcm(frames);
  for (std::uint32_t i = 0; i < frames; ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::filesystem::create_directories(file.parent_path());
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  u32(o, 36 + frames * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, frames * 2);
  o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(frames * 2));
}

}  // namespace testsupport
