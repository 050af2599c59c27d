#pragma once
// Chainable settings shared by every handle type; each returns the handle it was called on, so
// `To(...).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(f)` reads as one value.
//
// Delay, loops and relative are part of a tween's layout: they must be set before it first runs
// or is placed in a sequence, and are refused with a warning after. The rest may change any time.
// Inside a sequence, a child's SetUpdate, SetAutoKill and SetId have no effect: the sequence rules.
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/tween_control.h"

namespace engine {

template <typename Self>
class TweenSettings : public TweenControl {
 public:
  using TweenControl::TweenControl;

  Self SetEase(Ease ease) const {
    ApplyEase(EaseFunctionOf(ease));
    return Me();
  }
  // Any plain curve of t in [0, 1]; null goes back to the default.
  Self SetEase(EaseFunction ease) const {
    ApplyEase(ease);
    return Me();
  }
  // true: runs on real time, so it moves while the game is paused.
  Self SetUpdate(bool unscaledTime) const {
    ApplyUnscaledTime(unscaledTime);
    return Me();
  }
  Self SetDelay(float seconds) const {
    ApplyDelay(seconds);
    return Me();
  }
  // count -1: endless. A sequence loops as a whole; incremental loops are for property tweens.
  Self SetLoops(int count, LoopType type = LoopType::Restart) const {
    ApplyLoops(count, type);
    return Me();
  }
  // false: kept (and complete) after it ends, until killed; Restart() replays it.
  Self SetAutoKill(bool autoKill = true) const {
    ApplyAutoKill(autoKill);
    return Me();
  }
  // The end value given is a change added to the start value.
  Self SetRelative(bool relative = true) const {
    ApplyRelative(relative);
    return Me();
  }
  Self SetId(std::string id) const {
    ApplyId(std::move(id));
    return Me();
  }
  // The tween dies, silently, when this target does.
  Self SetTarget(WeakLiveness target) const {
    ApplyTarget(std::move(target));
    return Me();
  }

  Self OnComplete(std::function<void()> callback) const {
    ApplyCallback(Event::Complete, std::move(callback));
    return Me();
  }
  Self OnUpdate(std::function<void()> callback) const {
    ApplyCallback(Event::Update, std::move(callback));
    return Me();
  }
  Self OnStepComplete(std::function<void()> callback) const {
    ApplyCallback(Event::StepComplete, std::move(callback));
    return Me();
  }

 private:
  Self Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace engine
