#pragma once
// A picture the host sends as Base64 text: decoded, checked against the caps, loaded as a sprite
// covering the whole picture with its pivot at the centre.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/picture_probe.h"
#include "engine/render/sprite.h"

namespace deckhand {

class HostPicture {
 public:
  static constexpr std::size_t kMaxBytes = engine::PictureProbe::kMaxBytes;  // decoded from Base64
  static constexpr int kMaxSide = engine::PictureProbe::kMaxSide;            // pixels

  enum class Status {
    Picture,        // `sprite` holds it
    NotAPicture,    // valid Base64, but not a loadable PNG or JPEG
    NotBase64,
    TooManyBytes,   // over kMaxBytes decoded
    TooManyPixels,  // over kMaxSide on a side
  };
  struct Result {
    Status status = Status::NotBase64;
    engine::Sprite sprite;
    std::string detail;  // for the log line
  };

  static Result FromBase64(std::string_view text, const std::string& name);
  // The same checks on the encoded bytes themselves (a picture downloaded over HTTP).
  static Result FromBytes(const std::uint8_t* data, std::size_t size, const std::string& name);
};

}  // namespace deckhand
