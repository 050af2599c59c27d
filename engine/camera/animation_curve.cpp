/*
 * Evaluates keyframed curves and converts them to and from JSON. The constructor sorts keys by
 * time, and Evaluate needs that order for its binary search. Read and the named factories build
 * their curves through that constructor with tangents already filled in, so one Hermite formula
 * serves every segment.
 */
#include "engine/camera/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
  // Stable, so keys sharing a time keep their given order; between other keys, such a pair makes a
  // jump.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Negated so that a NaN time also returns here instead of reaching the search.
  if (!(time > keys.front().time)) return keys.front().value;
  if (!(time < keys.back().time)) return keys.back().value;
  // The checks above put `time` strictly between the first and last key, so `next` is a real key
  // with one before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  if (!(span > 0)) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, hence the factor `span`. Keys (0, 0) and (2, 4) with
  // slopes 2 give at time 1: s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2, on the straight line.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void SettingCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, LoadContext& ctx) {
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    if (name == "Linear") v = AnimationCurve::Linear(0, 0, 1, 1);
    else if (name == "EaseInOut") v = AnimationCurve::EaseInOut(0, 0, 1, 1);
    else ctx.Fail("unknown curve '" + name + "' (named curves: Linear, EaseInOut)");
    return;
  }
  if (!j.is_array()) ctx.Fail("expected " + Kind() + ", got " + JsonKindName(j));
  std::vector<Keyframe> keys;
  // Kept apart from the keys because a tangent of 0 is also a valid given value.
  std::vector<bool> hasTangents;
  for (const Json& key : j) {
    if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
      ctx.Fail("a key is [time, value] or [time, value, inTangent, outTangent], got " + key.dump());
    }
    Keyframe k;
    k.time = ReadNumber(key[0], ctx);
    k.value = ReadNumber(key[1], ctx);
    if (key.size() == 4) {
      k.inTangent = ReadNumber(key[2], ctx);
      k.outTangent = ReadNumber(key[3], ctx);
    }
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) ctx.Fail("curve keys need finite numbers");
    keys.push_back(k);
    hasTangents.push_back(key.size() == 4);
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].time < keys[i - 1].time) ctx.Fail("curve keys must be in time order");
  }
  // Keys without tangents take the slopes to their neighbours, which makes straight segments.
  auto slope = [&](size_t a, size_t b) {
    float span = keys[b].time - keys[a].time;
    return span > 0 ? (keys[b].value - keys[a].value) / span : 0.0f;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    if (hasTangents[i]) continue;
    // An end key uses its one neighbour's slope on both sides, and a lone key gets 0. For [0,0],
    // [1,2], [3,2] the middle key gets in 2 and out 0.
    keys[i].inTangent = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0);
    keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : keys[i].inTangent;
  }
  v = AnimationCurve(std::move(keys));
}

// Tangents are written for each key, so a curve read as "Linear" comes back as
// [[0,0,1,1],[1,1,1,1]], not as its name.
Json SettingCodec<AnimationCurve>::Write(const AnimationCurve& v) {
  Json out = Json::array();
  for (const Keyframe& k : v.keys) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return out;
}

}  // namespace engine
