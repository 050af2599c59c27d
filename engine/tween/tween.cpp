/*
 * Turns accessor functions and plain numbers into registered tweens. Each factory fills a track,
 * and Register creates a node in TweenManager, moves the track into it and returns a handle. No
 * getter or setter is called here; the player does that once the tween runs. Until then the caller
 * can still chain delay, loops and callbacks.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Negative, NaN and infinite durations become 0. The player then takes progress as 1 instead of
// dividing by the duration.
double CheckedDuration(float duration, const char* what) {
  if (std::isfinite(duration) && duration >= 0) return duration;
  Log::Warning(std::string(what) + ": " + std::to_string(duration) + " is not a duration; using 0");
  return 0;
}

// Writes the duration straight into the timing, so callers pass it through CheckedDuration first.
template <typename Track>
TweenHandle Register(Track track, double duration, EaseFunction ease, WeakLiveness target) {
  TweenManager& manager = TweenManager::Instance();
  const TweenRef ref = manager.Create();
  TweenNode& node = *manager.Find(ref);
  node.track = std::move(track);
  node.timing.duration = duration;
  node.timing.ease = ease;
  return TweenHandle(ref).SetTarget(std::move(target));
}

}  // namespace

namespace detail {

template <Tweenable T>
TweenHandle MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
                   WeakLiveness target) {
  // Only logged: the tween still keeps time and fires its callbacks, as the player tests the
  // setter before each write.
  if (!setter) Log::Error("To: no setter given; the tween changes nothing");
  PropertyTrack<T> track;
  track.getter = std::move(getter);
  track.setter = std::move(setter);
  track.endValue = endValue;
  return Register(std::move(track), CheckedDuration(duration, "To"), EaseFunctionOf(kDefaultEase),
                  std::move(target));
}

template <Punchable T>
TweenHandle MakePunch(std::function<T()> getter, std::function<void(T)> setter, T punch, float duration,
                      int vibrato, float elasticity, WeakLiveness target) {
  if (!setter) Log::Error("Punch: no setter given; the tween changes nothing");
  PunchTrack<T> track;
  track.getter = std::move(getter);
  track.setter = std::move(setter);
  track.punch = punch;
  // At least one swing: 0 and -3 both become 1.
  track.vibrato = vibrato > 0 ? vibrato : 1;
  // NaN and infinity fall back to 1; finite values are clamped, so 1.7 becomes 1.
  track.elasticity = std::isfinite(elasticity) ? Clamp01(elasticity) : 1.0f;
  return Register(std::move(track), CheckedDuration(duration, "Punch"), EaseFunctionOf(kDefaultEase),
                  std::move(target));
}

// The templates are defined in this file and only declared in the header, so a value type without
// a line here fails to link. It also needs its track among the alternatives of TweenTrack.
template TweenHandle MakeTo<float>(std::function<float()>, std::function<void(float)>, float, float, WeakLiveness);
template TweenHandle MakeTo<int>(std::function<int()>, std::function<void(int)>, int, float, WeakLiveness);
template TweenHandle MakeTo<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float, WeakLiveness);
template TweenHandle MakeTo<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float, WeakLiveness);
template TweenHandle MakeTo<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, WeakLiveness);
template TweenHandle MakePunch<float>(std::function<float()>, std::function<void(float)>, float, float, int, float,
                                      WeakLiveness);
template TweenHandle MakePunch<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float, int, float,
                                     WeakLiveness);
template TweenHandle MakePunch<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float, int, float,
                                     WeakLiveness);

}  // namespace detail

// The getter holds `from` by value, so the count starts there whatever the display shows when the
// tween first runs.
TweenHandle Counter(int from, int to, float duration, std::function<void(int)> setter, WeakLiveness target) {
  return detail::MakeTo<int>([from] { return from; }, std::move(setter), to, duration, std::move(target));
}

SequenceHandle Sequence(WeakLiveness target) {
  // Linear matters beyond looks: the player skips easing for it, so children are reached at their
  // exact times.
  const TweenHandle handle = Register(SequenceTrack{}, 0, &easing::Linear, std::move(target));
  return SequenceHandle(handle.Ref());
}

}  // namespace engine
