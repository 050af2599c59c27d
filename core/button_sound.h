#pragma once
// The sound every panel button makes.
namespace deckhand {
void PlayButtonSound();
}  // namespace deckhand
