/*
 * Turns a blend style and a fraction of time into a weight, and reads and writes blend settings as
 * JSON. The eased styles share one Hermite curve and differ just in its end slopes.
 */
#include "engine/camera/camera_blend.h"

namespace engine {
namespace {

// Cubic Hermite from 0 to 1 with the given end slopes.
float Hermite(float t, float startSlope, float endSlope) {
  float t2 = t * t, t3 = t2 * t;
  // The start value is 0, so its term drops out. At t = 0.5 slopes (0, 0) give 0.5, (0, 1) give
  // 0.375 and (0, 2) give 0.25: a steeper end means a later move.
  return (t3 - 2 * t2 + t) * startSlope + (-2 * t3 + 3 * t2) + (t3 - t2) * endSlope;
}

}  // namespace

float BlendWeight(CameraBlendStyle style, float t) {
  t = Clamp01(t);
  switch (style) {
    // Full weight even at t = 0, so no part of the old view remains.
    case CameraBlendStyle::Cut: return 1;
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseInOut: return Hermite(t, 0, 0);
    case CameraBlendStyle::EaseIn: return Hermite(t, 0, 1);
    case CameraBlendStyle::EaseOut: return Hermite(t, 1, 0);
    case CameraBlendStyle::HardIn: return Hermite(t, 0, 2);
    case CameraBlendStyle::HardOut: return Hermite(t, 2, 0);
  }
  return t;
}

void SettingCodec<CameraBlendDefinition>::Read(const Json& j, CameraBlendDefinition& v, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected " + Kind() + ", got " + JsonKindName(j));
  // A key that is left out keeps the value `v` already had.
  for (auto& [key, value] : j.items()) {
    if (key == "style") {
      SettingCodec<CameraBlendStyle>::Read(value, v.style, ctx);
    } else if (key == "time") {
      float time = ReadNumber(value, ctx);
      if (time < 0) ctx.Fail("a blend time is 0 or more seconds, got " + value.dump());
      v.time = time;
    } else {
      ctx.Fail("unknown key '" + key + "' (a blend has: style, time)");
    }
  }
}

Json SettingCodec<CameraBlendDefinition>::Write(const CameraBlendDefinition& v) {
  return Json{{"style", EnumName(v.style)}, {"time", v.time}};
}

}  // namespace engine
