/*
 * Checks a picture step by step, cheap tests first, and turns it into a centred sprite. Base64
 * text is decoded under the byte cap and then joins the path for raw bytes: size, then format and
 * dimensions from the header, and full decoding last. A refusal returns a status and a detail for
 * the log, with the sprite left empty.
 */
#include "host/host_picture.h"

#include <cstdint>
#include <vector>

#include "host/base64.h"

namespace deckhand {
namespace {

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

HostPicture::Result HostPicture::FromBase64(std::string_view text, const std::string& name) {
  Result r;
  std::vector<std::uint8_t> bytes;
  switch (Base64::Decode(text, kMaxBytes, bytes)) {
    case Base64::Result::NotBase64:
      r.status = Status::NotBase64;
      r.detail = "the picture data is not Base64";
      return r;
    case Base64::Result::TooLarge:
      r.status = Status::TooManyBytes;
      // Shifting by 20 turns bytes into whole MB: 16777216 gives 16.
      r.detail = "the picture is over " + std::to_string(kMaxBytes >> 20) + " MB";
      return r;
    case Base64::Result::Ok: break;
  }
  return FromBytes(bytes.data(), bytes.size(), name);
}

HostPicture::Result HostPicture::FromBytes(const std::uint8_t* data, std::size_t size, const std::string& name) {
  Result r;
  // Needed for callers that bring bytes directly, without the capped decoding in FromBase64.
  if (size > kMaxBytes) {
    r.status = Status::TooManyBytes;
    r.detail = "the picture is over " + std::to_string(kMaxBytes >> 20) + " MB";
    return r;
  }
  // Read before decoding, so that huge dimensions are refused before their pixels take memory: at
  // four bytes each, 20000x20000 needs 1.6 GB.
  engine::PictureHeader header = engine::PictureProbe::Read(data, size);
  if (header.format == engine::PictureHeader::Format::Unknown) {
    r.status = Status::NotAPicture;
    r.detail = "the data is not a PNG or JPEG picture";
    return r;
  }
  // A side of exactly kMaxSide passes.
  if (header.width > kMaxSide || header.height > kMaxSide) {
    r.status = Status::TooManyPixels;
    r.detail = "the picture is " + Size(header.width, header.height) + " pixels, over " +
               std::to_string(kMaxSide) + " on a side";
    return r;
  }
  engine::Sprite sprite = engine::Sprites::FromBytes(data, size, name);
  // The decoder reads the same header; a picture that still comes out larger is not trusted.
  if (!sprite || sprite.picture->width() != header.width || sprite.picture->height() != header.height) {
    r.status = Status::NotAPicture;
    r.detail = "the picture could not be decoded";
    return r;
  }
  sprite.pivot = {0.5f, 0.5f};
  r.status = Status::Picture;
  r.sprite = std::move(sprite);
  return r;
}

}  // namespace deckhand
