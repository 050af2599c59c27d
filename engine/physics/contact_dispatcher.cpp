#include "engine/physics/contact_dispatcher.h"

#include "engine/core/error_boundary.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

bool ContactDispatcher::Receives(const GameObject& g) { return !g.isDestroyed() && g.activeInHierarchy(); }

bool ContactDispatcher::DeliverTo(Collider2D& receiver, Collider2D& argument, Hook hook, PairKey key, bool checkKey) {
  GameObject* own = &receiver.gameObject();
  Rigidbody2D* body = receiver.attachedRigidbody();
  GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
  for (GameObject* target : {own, bodyObject}) {
    if (!target || !Receives(*target)) continue;
    const auto& components = target->components();
    // Components added by a handler join from the next event on.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
      Component* c = components[i].get();
      // A handler's fault ends that handler only; the others still hear the event.
      switch (hook) {
        case Hook::Enter: CallHook(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(argument); }); break;
        case Hook::Stay: CallHook(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(argument); }); break;
        case Hook::Exit: CallHook(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(argument); }); break;
        case Hook::CollisionEnter:
          CallHook(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(argument); });
          break;
      }
      if (checkKey && !tracker_.Find(key)) return false;
      if (!Receives(*target)) break;
    }
  }
  return true;
}

void ContactDispatcher::Dispatch(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    Collider2D* sides[2][2] = {{e.low, e.high}, {e.high, e.low}};  // {receiver, argument}
    switch (e.kind) {
      case ContactEvent::Kind::TriggerEnter:
      case ContactEvent::Kind::CollisionEnter: {
        bool trigger = e.kind == ContactEvent::Kind::TriggerEnter;
        for (int side = 0; side < 2; ++side) {
          TouchingPair* pair = tracker_.Find(e.key);
          if (!pair) break;  // one of them left during a handler
          Collider2D& self = *sides[side][0];
          // From its destroy request on, an object neither hears nor causes events; the others
          // hear its exit when it goes at the end of the frame.
          if (!Receives(self.gameObject()) || sides[side][1]->gameObject().isDestroyed()) continue;
          (side == 0 ? pair->enteredLow : pair->enteredHigh) = true;
          if (!DeliverTo(self, *sides[side][1], trigger ? Hook::Enter : Hook::CollisionEnter, e.key, true)) break;
        }
        break;
      }
      case ContactEvent::Kind::TriggerStay: {
        for (int side = 0; side < 2; ++side) {
          TouchingPair* pair = tracker_.Find(e.key);
          if (!pair) break;
          if (!(side == 0 ? pair->enteredLow : pair->enteredHigh)) continue;
          if (sides[side][1]->gameObject().isDestroyed()) continue;
          if (!DeliverTo(*sides[side][0], *sides[side][1], Hook::Stay, e.key, true)) break;
        }
        break;
      }
      case ContactEvent::Kind::TriggerExit: {
        // The pair is already out of the set; both colliders are still valid objects this step.
        if (e.enteredLow) DeliverTo(*e.low, *e.high, Hook::Exit, 0, false);
        if (e.enteredHigh) DeliverTo(*e.high, *e.low, Hook::Exit, 0, false);
        break;
      }
    }
  }
}

void ContactDispatcher::DeliverLeave(Collider2D& leaving, int slot, const std::vector<TouchingPair>& pairs,
                                     const std::vector<Collider2D*>& others) {
  for (size_t i = 0; i < pairs.size(); ++i) {
    const TouchingPair& p = pairs[i];
    Collider2D* other = others[i];
    if (!other || !PairIsTrigger(p.key)) continue;
    bool leavingIsLow = PairLow(p.key) == slot;
    bool otherHeard = leavingIsLow ? p.enteredHigh : p.enteredLow;
    bool leavingHeard = leavingIsLow ? p.enteredLow : p.enteredHigh;
    if (otherHeard) DeliverTo(*other, leaving, Hook::Exit, 0, false);
    if (leavingHeard) DeliverTo(leaving, *other, Hook::Exit, 0, false);
  }
}

}  // namespace engine
