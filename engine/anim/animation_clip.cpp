/*
 * Works out what a clip shows at a given moment. LocalTime first folds playing time into the clip,
 * then FrameAt and SampleTrack look up the frame or blend the keys for that local time.
 */
#include "engine/anim/animation_clip.h"

#include <cmath>

namespace engine {
namespace {

Vec3 Mix(Vec3 a, Vec3 b, float f) { return a + (b - a) * f; }
float Mix(float a, float b, float f) { return a + (b - a) * f; }
Color Mix(Color a, Color b, float f) {
  return {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f), Mix(a.a, b.a, f)};
}

template <typename T>
T Sample(const AnimationTrack<T>& track, float t) {
  if (t <= track.front().time) return track.front().value;
  for (size_t i = 0; i + 1 < track.size(); ++i) {
    const AnimationKey<T>& a = track[i];
    const AnimationKey<T>& b = track[i + 1];
    // Of keys at 0, 1 and 1, time 1 passes both later ones, so equal times make a jump to the last
    // value.
    if (t >= b.time) continue;
    float span = b.time - a.time;
    // Keys at 1 and 3 sampled at 1.5 give f = 0.25, which the ease then bends.
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return Mix(a.value, b.value, Evaluate(a.ease, f));
  }
  return track.back().value;
}

}  // namespace

float AnimationClip::LocalTime(float seconds) const {
  // The negated test also sends NaN to 0.
  if (length <= 0 || !(seconds > 0)) return 0;
  if (!loop) return seconds < length ? seconds : length;
  float t = std::fmod(seconds, length);
  return t < 0 ? t + length : t;
}

int AnimationClip::FrameAt(float t) const {
  if (frames.empty()) return -1;
  float end = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    end += frames[i].duration;
    // With frames of 0.2 seconds, t = 0.2 already shows frame 1.
    if (t < end) return static_cast<int>(i);
  }
  return static_cast<int>(frames.size()) - 1;  // the end of a clip that holds its last pose
}

Vec3 SampleTrack(const AnimationTrack<Vec3>& track, float t) { return Sample(track, t); }
float SampleTrack(const AnimationTrack<float>& track, float t) { return Sample(track, t); }
Color SampleTrack(const AnimationTrack<Color>& track, float t) { return Sample(track, t); }

}  // namespace engine
