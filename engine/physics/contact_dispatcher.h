#pragma once
// Delivers contact events to components: OnTriggerEnter2D / Stay / Exit and OnCollisionEnter2D go
// to every component of the collider's object and, when the collider sits below its rigid body,
// of the body's object too, with the other collider as argument. Handlers may create, move,
// deactivate or destroy anything: before each call the pair and the receiver are checked again,
// so an object destroyed or deactivated by a handler hears nothing more.
#include <vector>

#include "engine/physics/contact_tracker.h"

namespace engine {

class Collider2D;
class GameObject;

class ContactDispatcher {
 public:
  explicit ContactDispatcher(ContactTracker& tracker) : tracker_(tracker) {}

  void Dispatch(const std::vector<ContactEvent>& events);
  // A collider left the world; `pairs` are its trigger pairs, `others` their other colliders.
  // Whoever had heard the enter hears the exit now.
  void DeliverLeave(Collider2D& leaving, int slot, const std::vector<TouchingPair>& pairs,
                    const std::vector<Collider2D*>& others);

  // Live objects that are active in the hierarchy receive events.
  static bool Receives(const GameObject& g);

 private:
  enum class Hook { Enter, Stay, Exit, CollisionEnter };
  // With checkKey: false when `key` stopped touching during a handler (the event ends there).
  bool DeliverTo(Collider2D& receiver, Collider2D& argument, Hook hook, PairKey key, bool checkKey);

  ContactTracker& tracker_;
};

}  // namespace engine
