#pragma once
// Routines: C++20 coroutines stepped by the frame loop. A routine belongs to a component and
// ends when its object is deactivated or destroyed.
//
//   Routine Bar() { co_await WaitRealSeconds(0.5f); ...; co_await NextFrame(); }
//   StartCoroutine(Bar());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/routine_frames.h"

namespace engine {

using RoutineId = std::uint64_t;

struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, Frame, PhysicsStep, Until };
  Kind kind = Kind::None;
  double due = 0;             // Seconds / RealSeconds: the clock value to reach
  std::uint64_t counter = 0;  // Frame / PhysicsStep: resume once the counter passes this
  std::function<bool()> predicate;
};

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

class Routine {
 public:
  using promise_type = RoutinePromise;
  explicit Routine(RoutineHandle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  RoutineHandle Release() { return std::exchange(handle_, {}); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  RoutineHandle handle_;
};

struct RoutinePromise {
  RoutineWait wait;
  RoutineId id = 0;

  Routine get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }
  static void* operator new(std::size_t size) { return routine_frames::Take(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { routine_frames::Give(frame, size); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// The clocks the waits read; provided by the world.
double RoutineClockScaled();
double RoutineClockReal();
std::uint64_t RoutineFrameCounter();
std::uint64_t RoutineStepCounter();

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct WaitSeconds : WaitBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(RoutineHandle h) const {
    h.promise().wait = {RoutineWait::Kind::Seconds, RoutineClockScaled() + seconds, 0, {}};
  }
};

struct WaitRealSeconds : WaitBase {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(RoutineHandle h) const {
    h.promise().wait = {RoutineWait::Kind::RealSeconds, RoutineClockReal() + seconds, 0, {}};
  }
};

struct NextFrame : WaitBase {
  void await_suspend(RoutineHandle h) const {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, RoutineFrameCounter(), {}};
  }
};

struct NextPhysicsStep : WaitBase {
  void await_suspend(RoutineHandle h) const {
    h.promise().wait = {RoutineWait::Kind::PhysicsStep, 0, RoutineStepCounter(), {}};
  }
};

// With g++ 12, make it a named local (`WaitUntil done(pred); co_await done;`) when the predicate
// captures anything with a destructor: a temporary in a co_await expression may be destroyed twice.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(RoutineHandle h) const {
    h.promise().wait = {RoutineWait::Kind::Until, 0, 0, predicate};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
