#pragma once
// A curve of keyframes, evaluated between keys as a cubic Hermite with each key's tangents and
// held flat before the first and after the last key (an empty curve is 0). The camera rig's zoom
// uses one to shape a move over [0, 1].
//
// In data: a list of keys, [time, value] or [time, value, inTangent, outTangent]; keys given
// without tangents are joined by straight lines. "Linear" and "EaseInOut" name the two common
// curves from (0, 0) to (1, 1).
#include <optional>
#include <vector>

#include "engine/core/setting_codecs.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // in time order

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k);

  float Evaluate(float time) const;

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

template <>
struct SettingCodec<AnimationCurve> {
  static std::string Kind() { return "list of [time, value] keys, \"Linear\" or \"EaseInOut\""; }
  static void Read(const Json& j, AnimationCurve& v, LoadContext& ctx);
  static Json Write(const AnimationCurve& v);
  static std::optional<double> Number(const AnimationCurve& v) { return static_cast<double>(v.keys.size()); }
};

}  // namespace engine
