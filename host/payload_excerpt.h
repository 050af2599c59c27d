#pragma once
// Host payloads are outside input and can be megabytes long: log lines quote at most the start.
#include <cstddef>
#include <string>
#include <string_view>

namespace deckhand {

// `text` itself when it is at most `maxBytes` long; otherwise its start, cut at a character
// boundary, followed by "…" and the full length.
std::string PayloadExcerpt(std::string_view text, std::size_t maxBytes = 256);

}  // namespace deckhand
