#pragma once
namespace deckhand {
// Builds every scene and template under assets/ without running it and reports each fault.
// Returns 0 when all of them load, 2 otherwise.
int CheckAllData();
}  // namespace deckhand
