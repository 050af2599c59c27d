/*
 * Works out how long a group lasts: both group types ask EntryLength about each entry and combine
 * the positive answers, one by adding them up, the other by keeping the largest.
 */
#include "animation/animation_groups.h"

namespace deckhand {

float EntryLength(const AnimationGroupEntry& entry) {
  AnimationHandler* handler = entry.animationHandler.Get();
  if (!handler || entry.animationName.empty()) return -1;
  return handler->getAnimationLength(entry.animationName);
}

float SequentialAnimationGroup::getAnimationLength() const {
  float sum = 0;
  for (const AnimationGroupEntry& e : animations) {
    float length = EntryLength(e);
    // Lengths 2, -1 and 3 give 5: the -1 of an unplayable entry must not shorten the sum.
    if (length > 0) sum += length;
  }
  return sum;
}

float ConcurrentAnimationGroup::getAnimationLength() const {
  float longest = 0;
  for (const AnimationGroupEntry& e : animations) {
    float length = EntryLength(e);
    if (length > longest) longest = length;
  }
  return longest;
}

}  // namespace deckhand
