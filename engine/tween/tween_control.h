#pragma once
// The part of every tween handle that is not about chaining: queries and controls. A handle is a
// small value naming a tween in the manager; once the tween is dead it reads as empty and every
// call on it does nothing.
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_ref.h"
#include "engine/tween/tween_timing.h"

namespace engine {

class TweenControl {
 public:
  TweenControl() = default;
  explicit TweenControl(TweenRef ref) : ref_(ref) {}

  TweenRef Ref() const { return ref_; }
  bool operator==(const TweenControl& other) const { return ref_ == other.ref_; }

  bool IsActive() const;  // not killed (a finished tween kept by SetAutoKill(false) is active)
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;                           // seconds since it began, delay included
  float Duration(bool includeLoops = true) const;  // infinite when endless

  // complete: jump to the end first, firing the callbacks on the way (endless tweens have no end and
  // are simply stopped). Otherwise it stops where it is, silently.
  void Kill(bool complete = false) const;
  void Complete() const;
  void Pause() const;
  void Play() const;
  void Restart() const;  // back to the start values (delay included) and playing

 protected:
  enum class Event { Complete, Update, StepComplete };

  void ApplyEase(EaseFunction ease) const;
  void ApplyUnscaledTime(bool unscaled) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int count, LoopType type) const;
  void ApplyAutoKill(bool autoKill) const;
  void ApplyRelative(bool relative) const;
  void ApplyId(std::string id) const;
  void ApplyTarget(WeakLiveness target) const;
  void ApplyCallback(Event event, std::function<void()> callback) const;

  TweenRef ref_;
};

}  // namespace engine
