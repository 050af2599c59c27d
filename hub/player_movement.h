#pragma once
// The deckhand on the boat: walks left and right between two bounds while the boat's left or
// right intent is held (left wins when both are), and uses the station of the zone it stands in
// while the action intent is held (core/boat_control.h; the HUD's arrows and enter button feed them).
// Both only while the launcher is Idle, so the deckhand stands still for a whole dive.
// At a station with nothing to do (a full catch at the fishing spot, no fish to scale, no scaled
// fish to feed) the action does nothing but a short notice in the game's language that says why,
// once per press.
#include <cstdint>
#include <string>

#include "core/walking_character.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace deckhand {

class InterationsHandler;
class HookLauncher;
class BoatControl;
class CustomerManager;

class PlayerMovement : public engine::Component, public WalkingCharacter {
 public:
  float playerSpeed = 4;
  engine::Handle<InterationsHandler> interactionsHandler;  // among this object's children
  float leftBound = -10;
  float rightBound = 10;
  std::int32_t WalkDirection = 0;                       // 1 walking left, -1 walking right, 0 standing
  engine::Handle<deckhand::HookLauncher> HookLauncher;  // among the boat's children
  float walkIntervalSpeed = 0.5f;
  float walkTimer = 0;
  // The feeding station's queue, when the hub has one (the process-wide one, looked up again at
  // each use: a reloaded hub's own copy steps aside for it).
  engine::Handle<deckhand::CustomerManager> customerManager;
  // Raised on every use of the feeding station (the animation master listens).
  engine::Event<> FeedingCustomer;

  void Awake() override;
  void Update() override;

  bool IsWalking() const { return WalkDirection != 0; }
  // What the deckhand's animation reads.
  std::int32_t WalkingDirection() const override { return WalkDirection; }
  engine::Event<>& FeedingEvent() override { return FeedingCustomer; }

  void BeginFishing();
  void BeginScaling();
  void BeginFeeding();

 private:
  bool noticeGiven_ = false;  // the nothing-to-do notice was given during this hold of action
  void Refuse(const char* log, const char* ch, const char* en);
  void WalkingStep(const BoatControl& control);
  void StationStep(const BoatControl& control);
  void manageWalkSound();
};

}  // namespace deckhand
