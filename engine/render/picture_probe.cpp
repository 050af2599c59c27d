#include "engine/render/picture_probe.h"

namespace engine {
namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

PictureHeader Png(const std::uint8_t* d, std::size_t n) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PictureHeader h;
  if (n < 24) return h;
  for (int i = 0; i < 8; ++i) {
    if (d[i] != kSignature[i]) return h;
  }
  // The first chunk must be IHDR: width and height, big-endian, right after its type.
  if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return h;
  std::uint32_t w = Be32(d + 16), hgt = Be32(d + 20);
  if (w == 0 || hgt == 0 || w > 0x7FFFFFFF || hgt > 0x7FFFFFFF) return h;
  h.format = PictureHeader::Format::Png;
  h.width = static_cast<int>(w);
  h.height = static_cast<int>(hgt);
  return h;
}

bool IsStartOfFrame(std::uint8_t marker) {
  // C0..CF are frame markers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
  // conditioning).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureHeader Jpeg(const std::uint8_t* d, std::size_t n) {
  PictureHeader h;
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return h;
  std::size_t at = 2;
  while (at + 1 < n) {
    if (d[at] != 0xFF) return h;
    std::uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return h;  // image end or scan before any frame header
    if (at + 2 > n) return h;
    std::size_t length = Be16(d + at);
    if (length < 2 || at + length > n) return h;
    if (IsStartOfFrame(marker)) {
      if (length < 7) return h;
      // precision (1), height (2), width (2)
      std::uint32_t hgt = Be16(d + at + 3), w = Be16(d + at + 5);
      if (w == 0 || hgt == 0) return h;  // a height given later by DNL: not supported
      h.format = PictureHeader::Format::Jpeg;
      h.width = static_cast<int>(w);
      h.height = static_cast<int>(hgt);
      return h;
    }
    at += length;
  }
  return h;
}

}  // namespace

PictureHeader PictureProbe::Read(const std::uint8_t* data, std::size_t size) {
  if (!data) return {};
  PictureHeader h = Png(data, size);
  if (h.format == PictureHeader::Format::Unknown) h = Jpeg(data, size);
  return h;
}

}  // namespace engine
