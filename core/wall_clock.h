#pragma once
// The local date and time of day the game reads where the calendar matters (the daily sign-in
// card). It is the system's local clock unless a test or a scenario script has set it; a set clock
// stands still until it is set again or reset.
#include <chrono>
#include <optional>
#include <string>

namespace deckhand {

class WallClock {
 public:
  using DateTime = std::chrono::local_seconds;  // a wall-clock date and time, no zone

  static DateTime Now();
  static void Set(DateTime t);
  static void Reset();  // back to the system's clock
  static bool IsSet();

  // "yyyy-mm-dd" or "yyyy-mm-dd HH:MM[:SS]": a valid calendar date and time, or nothing.
  static std::optional<DateTime> Parse(const std::string& text);
};

}  // namespace deckhand
