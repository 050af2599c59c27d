#pragma once
// Events are lists of subscriptions: subscribing twice means being called twice, and
// unsubscribing removes one subscription.
//
// A subscription made with an owner (`Connect(owner, fn)`) belongs to that owner: it is skipped
// from the moment the owner is destroyed (for a component, as soon as its object's destruction is
// asked for, as the frame loop stops updating it then) and pruned at the next chance. So a
// listener needs no id and no unsubscribe in OnDestroy. When the event goes first (its emitter
// is destroyed), its subscriptions go with it and the listener is never called again.
//
// During an invocation: a listener added is called from the next invocation on; a listener
// removed (or whose owner goes) is not called again, not even later in the same invocation. An
// event may be raised again from one of its listeners, and may even be destroyed by one: the
// invocation in progress finishes on what it started with.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // For as long as the event lives, or until unsubscribed.
  SubscriptionId Subscribe(Listener listener) { return Add(std::move(listener), Owner{}); }

  // Until `owner` is destroyed, the event goes, or the id is unsubscribed.
  template <typename O>
  SubscriptionId Connect(const O& owner, Listener listener) {
    Owner o;
    o.alive = static_cast<const Object&>(owner).Alive();
    o.owned = true;
    if constexpr (requires { owner.gameObject().isDestroyed(); }) {
      o.object = &owner;
      o.retiring = [](const void* p) { return static_cast<const O*>(p)->gameObject().isDestroyed(); };
    }
    return Add(std::move(listener), std::move(o));
  }
  // The owner's own method, called on it while it lives.
  template <typename O>
  SubscriptionId Connect(O* owner, void (O::*method)(Args...)) {
    return Connect(*owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }

  void Unsubscribe(SubscriptionId id) {
    if (!state_) return;
    auto& entries = state_->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->id != id || it->removed) continue;
      if (state_->depth > 0) {
        it->removed = true;
        state_->dirty = true;
      } else {
        entries.erase(it);
      }
      return;
    }
  }
  void Clear() {
    if (!state_) return;
    if (state_->depth == 0) {
      state_->entries.clear();
      return;
    }
    for (auto& e : state_->entries) e.removed = true;
    state_->dirty = true;
  }
  // Only subscriptions that would be called.
  bool HasListeners() const {
    if (!state_) return false;
    for (auto& e : state_->entries) {
      if (Live(e)) return true;
    }
    return false;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    if (state_) {
      for (auto& e : state_->entries) n += Live(e) ? 1 : 0;
    }
    return n;
  }

  void Invoke(Args... args) const {
    if (!state_) return;
    std::shared_ptr<State> state = state_;  // survives the event being destroyed by a listener
    const std::size_t count = state->entries.size();
    InvokeScope scope{*state};
    for (std::size_t i = 0; i < count; ++i) {
      // Entries stay in place while invoking (a deque keeps them where they are on push_back).
      Entry& e = state->entries[i];
      if (!Live(e)) {
        e.removed = true;
        state->dirty = true;
        continue;
      }
      e.fn(args...);
    }
  }

 private:
  struct Owner {
    WeakLiveness alive;
    bool owned = false;
    const void* object = nullptr;              // the owner, to ask whether it is on its way out
    bool (*retiring)(const void*) = nullptr;
  };
  struct Entry {
    SubscriptionId id = 0;
    Listener fn;
    Owner owner;
    bool removed = false;
  };
  struct State {
    std::deque<Entry> entries;
    SubscriptionId nextId = 0;
    int depth = 0;       // invocations in progress
    bool dirty = false;  // entries marked removed wait for the outermost invocation to end
    void Prune() {
      std::erase_if(entries, [](const Entry& e) { return !Live(e); });
      dirty = false;
    }
  };
  // Ends an invocation (also when a listener throws) and prunes after the outermost one.
  struct InvokeScope {
    State& state;
    explicit InvokeScope(State& s) : state(s) { ++state.depth; }
    ~InvokeScope() {
      if (--state.depth == 0 && state.dirty) state.Prune();
    }
    InvokeScope(const InvokeScope&) = delete;
    InvokeScope& operator=(const InvokeScope&) = delete;
  };

  static bool Live(const Entry& e) {
    if (e.removed) return false;
    if (!e.owner.owned) return true;
    if (e.owner.alive.expired()) return false;
    return !(e.owner.retiring && e.owner.retiring(e.owner.object));
  }

  SubscriptionId Add(Listener listener, Owner owner) {
    if (!state_) state_ = std::make_shared<State>();
    // Dead owners of an event that is seldom raised do not pile up.
    if (state_->depth == 0 && owner.owned) state_->Prune();
    SubscriptionId id = ++state_->nextId;
    state_->entries.push_back({id, std::move(listener), std::move(owner), false});
    return id;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
