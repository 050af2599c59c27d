#pragma once
// Reads a PNG or JPEG header without decoding, so that a picture's size can be checked before
// any pixels are allocated (a few kilobytes of PNG can claim gigabytes of pixels). The caps hold
// for every picture the game decodes: the host's and those under assets/.
#include <cstddef>
#include <cstdint>

namespace engine {

struct PictureHeader {
  enum class Format { Unknown, Png, Jpeg };
  Format format = Format::Unknown;
  int width = 0;
  int height = 0;
};

class PictureProbe {
 public:
  static constexpr std::size_t kMaxBytes = 16u << 20;  // the encoded file
  static constexpr int kMaxSide = 4096;                // pixels

  // Unknown when the bytes are neither, or their header is cut short or says nothing usable.
  static PictureHeader Read(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
