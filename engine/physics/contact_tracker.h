#pragma once
// The set of touching collider pairs from one physics step to the next. Each step hands in the
// pairs touching now; the difference to the previous step gives the step's events: enter (or
// collision enter) for new pairs, stay for trigger pairs still touching, exit for trigger pairs
// that stopped. Working from state rather than from Box2D's begin/end callbacks means a fixture
// rebuilt for a new size, or a body changing type, does not read as an exit and a new entry.
//
// Each side of a pair remembers whether its enter was delivered, so a side never hears a stay or
// an exit without having heard the enter.
#include <vector>

#include "engine/physics/physics_records.h"

namespace engine {

struct TouchingPair {
  PairKey key;
  bool enteredLow = false;
  bool enteredHigh = false;
};

struct ContactEvent {
  // Dispatch order within a step: every enter, then every stay, then every exit.
  enum class Kind : std::uint8_t { TriggerEnter, CollisionEnter, TriggerStay, TriggerExit };
  Kind kind;
  PairKey key;
  bool enteredLow = false, enteredHigh = false;  // for exits: who had heard the enter
  Collider2D* low = nullptr;
  Collider2D* high = nullptr;
};

class ContactTracker {
 public:
  // The pairs touching in this step, in any order and possibly repeated; filled by the caller.
  std::vector<PairKey>& Next() { return next_; }
  // Makes Next the current set and writes the step's events, in dispatch order.
  void Advance(std::vector<ContactEvent>& events);

  TouchingPair* Find(PairKey key);
  bool IsTouching(int a, int b) const;
  // Takes every pair of a collider that leaves out of the set, handing them back.
  void RemoveCollider(int slot, std::vector<TouchingPair>& removed);
  void Clear();
  // Room for the pairs `colliders` make in a crowd (a few each), made ahead so that a school that
  // packs tighter does not grow the lists mid-play. Grows in steps; cheap when there is room.
  void MakeRoom(std::size_t colliders, std::vector<ContactEvent>& events);

 private:
  std::vector<TouchingPair> current_;  // sorted by key
  std::vector<TouchingPair> merged_;
  std::vector<PairKey> next_;
};

}  // namespace engine
