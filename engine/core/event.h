#pragma once
// Events are lists of subscriptions: subscribing twice means being called twice, and
// unsubscribing removes one subscription.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  SubscriptionId Subscribe(Listener listener) {
    SubscriptionId id = ++nextId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id) { listeners_.erase(it); return; }
    }
  }
  void Clear() { listeners_.clear(); }
  bool HasListeners() const { return !listeners_.empty(); }
  std::size_t Count() const { return listeners_.size(); }

  // Listeners added or removed while invoking take effect from the next invocation.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& l : snapshot) l.fn(args...);
  }

 private:
  struct Entry {
    SubscriptionId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  SubscriptionId nextId_ = 0;
};

}  // namespace engine
