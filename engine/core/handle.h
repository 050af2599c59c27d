#pragma once
// Handles: references to engine objects that read as empty once their target is destroyed.
#include <memory>

namespace engine {

// Every engine object owns a liveness token; handles keep a weak view of it.
struct Liveness {};
using LivenessToken = std::shared_ptr<Liveness>;
using WeakLiveness = std::weak_ptr<Liveness>;

class Object {
 public:
  Object() : liveness_(std::make_shared<Liveness>()) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  WeakLiveness Alive() const { return liveness_; }

 protected:
  friend class World;
  friend class GameObject;
  // Ends every handle to this object at once (used when destruction is decided).
  void Kill() { liveness_.reset(); }

 private:
  LivenessToken liveness_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <typename U>
  Handle(const Handle<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    alive_ = target ? static_cast<const Object*>(target)->Alive() : WeakLiveness{};
  }
  T* Get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <typename U>
  friend class Handle;
  T* ptr_ = nullptr;
  WeakLiveness alive_;
};

}  // namespace engine
