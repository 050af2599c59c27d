#pragma once
// How the camera brain moves from one view to the next: a style (the shape of the move) over a
// time in seconds. Cut (or a time of 0) jumps at once.
#include <optional>
#include <utility>

#include "engine/core/setting_codecs.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;

  bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0); }
  bool operator==(const CameraBlendDefinition&) const = default;
};

// The share of the way covered after the fraction `t` (0..1, clamped) of the blend's time.
float BlendWeight(CameraBlendStyle style, float t);

template <>
struct EnumNames<CameraBlendStyle> {
  using S = CameraBlendStyle;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Cut, "Cut"},       {S::EaseInOut, "EaseInOut"}, {S::EaseIn, "EaseIn"}, {S::EaseOut, "EaseOut"},
      {S::HardIn, "HardIn"}, {S::HardOut, "HardOut"},     {S::Linear, "Linear"}};
};

// In data: { "style": "Linear", "time": 1 } (either key may be left out).
template <>
struct SettingCodec<CameraBlendDefinition> {
  static std::string Kind() { return "{ \"style\": blend style, \"time\": seconds }"; }
  static void Read(const Json& j, CameraBlendDefinition& v, LoadContext& ctx);
  static Json Write(const CameraBlendDefinition& v);
  static std::optional<double> Number(const CameraBlendDefinition& v) { return v.time; }
};

}  // namespace engine
