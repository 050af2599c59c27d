#pragma once
// Easing curves: plain functions from normalised time t in [0, 1] to progress. Every curve maps 0 to
// exactly 0 and 1 to exactly 1 (inputs outside are clamped), so a tween lands precisely on its end
// value; Back and Elastic overshoot in between.

#include <optional>
#include <string_view>

namespace engine {

using EaseFunction = float (*)(float t);

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Property tweens without an ease of their own use this one. Sequences run linear unless told
// otherwise, so that their children keep the times they were placed at.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

EaseFunction EaseFunctionOf(Ease ease);
float Evaluate(Ease ease, float t);
// The member's name as data files write it ("InOutSine"), and back; nullopt for an unknown name.
const char* EaseName(Ease ease);
std::optional<Ease> EaseNamed(std::string_view name);

namespace easing {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
}  // namespace easing

}  // namespace engine
