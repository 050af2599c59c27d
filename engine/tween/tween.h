#pragma once
// The tween library's front door: factories for every kind of tween, built on accessor functions so
// that any module can animate any value. Each factory registers the tween with TweenManager, which
// starts it at the next Update(); the handle returned configures and controls it.
//
//   To([&] { return scale; }, [&](Vec3 v) { scale = v; }, Vec3{1.5f, 1.5f, 1}, 0.1f)
//       .SetUpdate(true).OnComplete([] { ... });
//   Sequence().Append(a).Join(b).AppendCallback(f).SetLoops(-1, LoopType::Yoyo);
//
// The start value is read when the tween first runs, not when it is made. With a target, the tween
// dies silently (no callbacks, no more writes) once that target is gone.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence_handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_value.h"

namespace engine {

namespace detail {
template <Tweenable T>
TweenHandle MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
                   WeakLiveness target);
template <Punchable T>
TweenHandle MakePunch(std::function<T()> getter, std::function<void(T)> setter, T punch, float duration,
                      int vibrato, float elasticity, WeakLiveness target);
}  // namespace detail

// The value type a getter yields: float, int (a counter), Vec2, Vec3 (positions, scales, angles in
// degrees) or Color.
template <typename Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

// From the getter's value when the tween first runs to `endValue` over `duration` seconds.
template <typename Getter, typename Setter>
  requires Tweenable<TweenValueOf<Getter>> && std::invocable<Setter&, TweenValueOf<Getter>>
TweenHandle To(Getter getter, Setter setter, std::type_identity_t<TweenValueOf<Getter>> endValue, float duration,
               WeakLiveness target = {}) {
  using T = TweenValueOf<Getter>;
  return detail::MakeTo<T>(std::move(getter), std::move(setter), endValue, duration, std::move(target));
}

// Counts whole numbers from `from` to `to` through `setter` (a coin display counting up).
TweenHandle Counter(int from, int to, float duration, std::function<void(int)> setter, WeakLiveness target = {});

// Swings the value towards `punch` and back `vibrato` times, shrinking, and ends where it began.
template <typename Getter, typename Setter>
  requires Punchable<TweenValueOf<Getter>> && std::invocable<Setter&, TweenValueOf<Getter>>
TweenHandle Punch(Getter getter, Setter setter, std::type_identity_t<TweenValueOf<Getter>> punch, float duration,
                  int vibrato = 10, float elasticity = 1, WeakLiveness target = {}) {
  using T = TweenValueOf<Getter>;
  return detail::MakePunch<T>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity,
                              std::move(target));
}

// An empty sequence; it runs linear unless given an ease.
SequenceHandle Sequence(WeakLiveness target = {});

}  // namespace engine
