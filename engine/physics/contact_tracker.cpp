/*
 * Turns the pairs touching in a step into events by merging two key-sorted lists, last step's set
 * and the new one. Advance leaves current_ sorted, and the binary searches in Find and IsTouching
 * depend on that order.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Advance(std::vector<ContactEvent>& events) {
  events.clear();
  std::sort(next_.begin(), next_.end());
  // A repeated key would match the kept pair once and then be taken for a new pair, giving a false
  // enter.
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  merged_.clear();
  size_t i = 0, j = 0;
  while (i < current_.size() || j < next_.size()) {
    // With current keys 3 and 5 and next keys 5 and 8, 3 has gone, 5 is kept and 8 is new. A
    // collision pair that ends gives no event.
    if (j == next_.size() || (i < current_.size() && current_[i].key < next_[j])) {
      const TouchingPair& gone = current_[i++];
      if (PairIsTrigger(gone.key)) {
        events.push_back({ContactEvent::Kind::TriggerExit, gone.key, gone.enteredLow, gone.enteredHigh});
      }
    } else if (i == current_.size() || next_[j] < current_[i].key) {
      PairKey key = next_[j++];
      merged_.push_back({key});
      events.push_back({PairIsTrigger(key) ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, key});
    } else {
      const TouchingPair& kept = current_[i++];
      ++j;
      // Copying the whole pair carries the entered flags over to the next step.
      merged_.push_back(kept);
      if (PairIsTrigger(kept.key)) events.push_back({ContactEvent::Kind::TriggerStay, kept.key});
    }
  }
  current_.swap(merged_);
  next_.clear();
  // Keys are unique per kind, so the order is total and needs no stable sort.
  std::sort(events.begin(), events.end(), [](const ContactEvent& a, const ContactEvent& b) {
    // Both enter kinds rank 0, so they interleave by key.
    auto rank = [](ContactEvent::Kind k) { return k == ContactEvent::Kind::CollisionEnter ? 0 : static_cast<int>(k); };
    if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
    return a.key < b.key;
  });
}

void ContactTracker::MakeRoom(std::size_t colliders, std::vector<ContactEvent>& events) {
  constexpr std::size_t kPairsEach = 4;
  const std::size_t want = kPairsEach * colliders;
  if (current_.capacity() >= want) return;
  // Ten colliders want 40 pairs and reserve 80, so the lists next grow beyond 20 colliders at the
  // earliest.
  current_.reserve(2 * want);
  merged_.reserve(2 * want);
  next_.reserve(2 * want);
  events.reserve(2 * want);
}

// The pointer goes into current_, so it holds only until the next Advance, RemoveCollider or
// Clear.
TouchingPair* ContactTracker::Find(PairKey key) {
  auto it = std::lower_bound(current_.begin(), current_.end(), key,
                             [](const TouchingPair& p, PairKey k) { return p.key < k; });
  return it != current_.end() && it->key == key ? &*it : nullptr;
}

bool ContactTracker::IsTouching(int a, int b) const {
  // The trigger flag is part of the key, so both variants are looked up.
  for (bool trigger : {false, true}) {
    PairKey key = MakePairKey(a, b, trigger);
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const TouchingPair& p, PairKey k) { return p.key < k; });
    if (it != current_.end() && it->key == key) return true;
  }
  return false;
}

// Appends to `removed` without clearing it; remove_if keeps the remaining pairs in order.
void ContactTracker::RemoveCollider(int slot, std::vector<TouchingPair>& removed) {
  auto involved = [slot](const TouchingPair& p) { return PairLow(p.key) == slot || PairHigh(p.key) == slot; };
  for (const TouchingPair& p : current_) {
    if (involved(p)) removed.push_back(p);
  }
  current_.erase(std::remove_if(current_.begin(), current_.end(), involved), current_.end());
}

void ContactTracker::Clear() {
  current_.clear();
  merged_.clear();
  next_.clear();
}

}  // namespace engine
