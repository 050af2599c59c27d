#pragma once
// SingleInstance<T>: the slot of a component singleton. The first component to claim it in its
// Awake becomes the instance; a later one has its object destroyed (at the end of the frame) and
// steps aside. The slot reads as empty once the instance is destroyed, clears itself on Release,
// and registers its own reset with ResetForTests.
//
//   namespace { engine::SingleInstance<PlayerStats> instance("PlayerStats"); }
//   PlayerStats* PlayerStats::Instance() { return instance.Get(); }
//   void PlayerStats::Awake() { if (!instance.Claim(*this)) return; ... }
//   void PlayerStats::OnDestroy() { instance.Release(*this); }
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"

namespace engine {

template <typename T>
class SingleInstance {
 public:
  explicit SingleInstance(const char* name) : reset_(name, [this] { handle_.Reset(); }) {}
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  T* Get() const { return handle_.Get(); }

  // True when `self` is the instance (now or already). False when another one is: `self`'s object
  // is then on its way out, and its Awake should stop there.
  bool Claim(T& self) {
    T* current = handle_.Get();
    if (current && current != &self) {
      World::Instance().Destroy(&self.gameObject());
      return false;
    }
    handle_ = &self;
    return true;
  }
  // Forgets `self` if it is the instance (from its OnDestroy).
  void Release(const T& self) {
    if (handle_.Get() == &self) handle_.Reset();
  }
  void Reset() { handle_.Reset(); }

 private:
  Handle<T> handle_;
  ResetRegistration reset_;
};

}  // namespace engine
