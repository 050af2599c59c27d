/*
 * Keeps one slot of intents per input source and answers each question by scanning the slots, so
 * an intent ends once no slot holds it. Both heading rules are built on these same scans.
 */
#include "core/boat_control.h"

#include "engine/core/process_reset.h"

namespace deckhand {

BoatControl& BoatControl::Instance() {
  static BoatControl instance;
  return instance;
}

// Clears the slots but keeps the object, so references from Instance stay valid.
void BoatControl::Reset() { Instance().held_ = {}; }

namespace {
const engine::ResetRegistration boatControlReset("BoatControl", [] { BoatControl::Reset(); });
}  // namespace

void BoatControl::Write(ControlSource source, const ControlIntents& intents) {
  if (Index(source) < kSources) held_[Index(source)] = intents;
}

// The result refers to the live slot and shows later writes; a source out of range gets a shared
// empty value.
const ControlIntents& BoatControl::HeldBy(ControlSource source) const {
  static const ControlIntents none;
  return Index(source) < kSources ? held_[Index(source)] : none;
}

bool BoatControl::LeftHeld() const {
  for (const auto& h : held_) {
    if (h.left) return true;
  }
  return false;
}

bool BoatControl::RightHeld() const {
  for (const auto& h : held_) {
    if (h.right) return true;
  }
  return false;
}

bool BoatControl::ActionHeld() const {
  for (const auto& h : held_) {
    if (h.action) return true;
  }
  return false;
}

Heading BoatControl::LeftWins() const {
  if (LeftHeld()) return Heading::Left;
  return RightHeld() ? Heading::Right : Heading::None;
}

// With left held by Hud and right by Keys this gives None, while LeftWins gives Left.
Heading BoatControl::BothCancel() const {
  bool left = LeftHeld(), right = RightHeld();
  if (left == right) return Heading::None;
  return left ? Heading::Left : Heading::Right;
}

}  // namespace deckhand
