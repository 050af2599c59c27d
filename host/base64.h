#pragma once
// Base64 (RFC 4648 alphabet with "=" padding) through OpenSSL. Host pictures arrive this way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace deckhand {

class Base64 {
 public:
  enum class Result { Ok, NotBase64, TooLarge };

  // ASCII white space anywhere is skipped (hosts often send MIME-style line breaks). Anything
  // else outside the alphabet, misplaced padding or a length that is not a multiple of four is
  // NotBase64. Nothing is decoded when the result would exceed `maxBytes`.
  static Result Decode(std::string_view text, std::size_t maxBytes, std::vector<std::uint8_t>& out);
  static std::string Encode(const std::uint8_t* data, std::size_t size);
};

}  // namespace deckhand
