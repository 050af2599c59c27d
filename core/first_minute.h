#pragma once
// The guided start of a new profile: the first dive that cannot miss, then one pointer each at
// the next things to do. The step is kept in the profile, so a step once done is never pointed
// at again; a player who knows the game skips the rest at once.
#include <cstdint>

namespace deckhand {

enum class FirstMinuteStep : std::int32_t {
  FirstDive = 0,    // the first dive brings a fish into the hook's way
  WalkToTable = 1,  // walk to the fish table with the catch
  Scrape = 2,       // scrape the scales off at the table
  Feed = 3,         // feed the scaled fish to the customer
  Buy = 4,          // buy the first upgrade
  Finished = 5,
};

namespace first_minute {

FirstMinuteStep Current();
bool IsAt(FirstMinuteStep step);
// The player did `step`: the guide moves past it (a step done early skips those before it).
void Done(FirstMinuteStep step);
void Skip();

}  // namespace first_minute
}  // namespace deckhand
