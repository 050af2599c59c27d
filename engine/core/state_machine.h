#pragma once
// StateMachine<E>: a state from the enumeration E, with an enter, a tick and an exit action per
// state (each optional) and a `changed` signal.
//
//   Set(next): remember the old state, store `next`, run the old state's exit action, then the
//   new state's enter action, then raise changed(old, next). There is no same-state guard:
//   setting the current state again runs its exit and enter actions again.
//   A Set asked for while a change is under way (from an exit or enter action, or a `changed`
//   listener) waits until that change has run to its end, and then runs in the order asked; so
//   every listener sees the changes in order, each `from` being the previous `to`.
//   Tick(): the current state's tick action. A Set from a tick runs at once.
//
// The state may live in a field of the owner (so that a settings table can show it): pass that
// field's address to the constructor; it must outlive the machine.
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace engine {

template <typename E>
class StateMachine {
 public:
  struct Actions {
    std::function<void()> enter;
    std::function<void()> tick;
    std::function<void()> exit;
  };

  explicit StateMachine(E initial = E{}) : own_(initial), state_(&own_) {}
  explicit StateMachine(E* storage) : state_(storage) {}
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // Raised after each change, with the state left and the state entered.
  Event<E, E> changed;

  // Replaces the actions of `state`.
  void Define(E state, Actions actions) {
    for (auto& [s, a] : actions_) {
      if (s == state) {
        a = std::move(actions);
        return;
      }
    }
    actions_.emplace_back(state, std::move(actions));
  }

  E Current() const { return *state_; }
  bool Is(E state) const { return *state_ == state; }

  void Set(E next) {
    pending_.push_back(next);
    if (changing_) return;
    changing_ = true;
    struct Done {
      StateMachine& m;
      ~Done() {
        m.changing_ = false;
        m.pending_.clear();
      }
    } done{*this};
    while (!pending_.empty()) {
      E to = pending_.front();
      pending_.pop_front();
      E from = *state_;
      *state_ = to;
      Run(from, &Actions::exit);
      Run(to, &Actions::enter);
      changed.Invoke(from, to);
    }
  }

  // Puts the machine in `state` without running any action or raising `changed` (creation).
  void Reset(E state) { *state_ = state; }

  void Tick() { Run(*state_, &Actions::tick); }

 private:
  void Run(E state, std::function<void()> Actions::*action) {
    for (auto& [s, a] : actions_) {
      if (s == state) {
        if (const auto& fn = a.*action) fn();
        return;
      }
    }
  }

  E own_{};
  E* state_;
  std::vector<std::pair<E, Actions>> actions_;
  std::deque<E> pending_;
  bool changing_ = false;
};

}  // namespace engine
