/*
 * Converts between base64 text and bytes, with OpenSSL doing the coding. Decode scans the text
 * once to check it and work out the size, refuses what is over the limit, and only then copies the
 * symbols without their white space for OpenSSL. Encode works chunk by chunk.
 */
#include "host/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace deckhand {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Base64::Result Base64::Decode(std::string_view text, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  out.clear();
  // Validate and size first, so that an oversized payload costs no copy.
  std::size_t symbols = 0, padding = 0;
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      ++padding;
    } else {
      // A symbol after the first "=" is refused here, so padding can only stand at the end.
      if (padding > 0 || !InAlphabet(c)) return Result::NotBase64;
      ++symbols;
    }
  }
  std::size_t total = symbols + padding;
  if (total == 0 || total % 4 != 0 || padding > 2) return Result::NotBase64;
  // Eight characters with one "=" give 8 / 4 * 3 - 1 = 5 bytes.
  std::size_t decoded = total / 4 * 3 - padding;
  if (decoded > maxBytes) return Result::TooLarge;
  if (total > static_cast<std::size_t>(INT_MAX)) return Result::TooLarge;

  std::string compact;
  compact.reserve(total);
  for (char c : text) {
    if (!IsSpace(c)) compact.push_back(c);
  }
  // OpenSSL writes three bytes for every four characters, padding included, so the buffer keeps
  // that size until the last resize.
  out.resize(total / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                          static_cast<int>(compact.size()));
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) {
    out.clear();
    return Result::NotBase64;
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(decoded);
  return Result::Ok;
}

std::string Base64::Encode(const std::uint8_t* data, std::size_t size) {
  std::string out;
  // A multiple of three, so only the last chunk can end in "=" and the joined pieces form one
  // valid text.
  constexpr std::size_t kChunk = 3 * 1024 * 1024;  // keeps every call far below INT_MAX
  // Four characters per three bytes, plus the terminating zero that EVP_EncodeBlock writes.
  std::vector<unsigned char> buf(kChunk / 3 * 4 + 1);
  for (std::size_t at = 0; at < size; at += kChunk) {
    std::size_t n = std::min(kChunk, size - at);
    int written = EVP_EncodeBlock(buf.data(), data + at, static_cast<int>(n));
    out.append(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(written));
  }
  return out;
}

}  // namespace deckhand
