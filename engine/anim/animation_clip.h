#pragma once
// AnimationClip: a named stretch of animation, `length` seconds long, looping or holding its last
// pose. Its tracks are optional and independent:
//   - sprite frames, a flip-book: each frame shows for its own time;
//   - keyed tracks of local position, local z rotation (degrees), local scale and sprite colour.
//     A key holds its value at its time; between two keys the value moves by the earlier key's
//     ease (engine/tween's curves). Before the first key the first value holds, after the last
//     the last.
// A clip is plain data; the animator samples it. Clips are read from animator controller files
// (engine/anim/animator_controller.h).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"

namespace engine {

template <typename T>
struct AnimationKey {
  float time = 0;  // seconds from the clip's start, non-decreasing along a track
  T value{};
  Ease ease = Ease::Linear;  // towards the next key
};

template <typename T>
using AnimationTrack = std::vector<AnimationKey<T>>;

struct SpriteFrame {
  Sprite sprite;
  float duration = 0;  // seconds, above 0
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds, 0 or more
  bool loop = true;

  bool hasFrames = false;  // the clip has a sprite track (which may still be empty)
  std::vector<SpriteFrame> frames;
  AnimationTrack<Vec3> position;
  AnimationTrack<float> rotation;
  AnimationTrack<Vec3> scale;
  AnimationTrack<Color> color;

  // The clip's own time for `seconds` of playing: wrapped into [0, length) when looping,
  // clamped to [0, length] otherwise.
  float LocalTime(float seconds) const;
  // The frame showing at local time `t`; -1 for a clip without frames.
  int FrameAt(float t) const;
};

// The value of a track at time `t`; the track must not be empty.
Vec3 SampleTrack(const AnimationTrack<Vec3>& track, float t);
float SampleTrack(const AnimationTrack<float>& track, float t);
Color SampleTrack(const AnimationTrack<Color>& track, float t);

}  // namespace engine
