#pragma once
// Reads the host's channel message (a JSON object) into a ChannelObj through its settings table,
// key by key in a fixed order; nothing it is sent makes it throw.
// A key that is absent gives its default; a key present with a value of another kind, or a
// channel or platform that is no member, stops the reading there: the fields read before it keep
// their new values and the rest stay as they were.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/channel_obj.h"

namespace deckhand {

class ChannelReader {
 public:
  static constexpr std::size_t kMaxBytes = 1u << 20;

  struct Outcome {
    bool complete = false;
    std::string error;  // why the reading stopped, when it did
  };
  static Outcome Read(std::string_view json, ChannelObj& record);

  // The "entrance" text: items joined by "_", each true or false (any case, white space around
  // ignored); any other item logs an error and counts as false. "" is an empty list.
  static std::vector<bool> ParseEntrance(std::string_view text);

  // A member's name (case-sensitive) or its number as decimal text.
  static bool ParseChannel(std::string_view text, Channel& out);
  static bool ParsePlatform(std::string_view text, Platform& out);
};

}  // namespace deckhand
