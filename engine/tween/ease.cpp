/*
 * Computes the easing curves and converts between the enumeration, functions and names. The Raw
 * functions hold the bare formulas, and the functions in `easing` wrap them in Pinned, which
 * handles the ends and everything outside them. EaseFunctionOf picks a wrapper by switch, while
 * EaseName and EaseNamed search one shared table. A new curve therefore needs an enumerator, a
 * wrapper, a case and a table row.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // Penner's 10 % overshoot
// InOutBack halves each of its two parts, so it needs a larger constant, about 2.595. That dips to
// about -0.2 before halving and so keeps the overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
// Turns 10 * t into an angle with a full swing every 3 units, which is 0.3 of the tween.
constexpr float kElastic = 2 * kPi / 3;
// Applied to 20 * t, this makes a full swing every 4.5 units, or 0.225 of the tween.
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Square(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
float Fourth(float x) { return Square(Square(x)); }
float Fifth(float x) { return Fourth(x) * x; }

// Four parabolas that meet at the value 1. Since n = d * d, the first reaches 1 at t = 1 / d,
// about 0.364. The later ones dip to 0.75, 0.9375 and 0.984375, and the last climbs back to 1 at t
// = 1. For example, t = 0.5 falls in the second and gives 0.765625.
float RawBounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Pins the ends: several closed forms miss 0 or 1 by a rounding step, and tweens must land exactly.
template <float (*Curve)(float)>
float Pinned(float t) {
  // The test is negated because comparisons with NaN are false: `t <= 0` would let NaN through to
  // the curve.
  if (!(t > 0)) return 0;  // NaN lands on the start
  if (t >= 1) return 1;
  return Curve(t);
}

float RawLinear(float t) { return t; }
float RawInSine(float t) { return 1 - std::cos(t * kPi / 2); }
float RawOutSine(float t) { return std::sin(t * kPi / 2); }
float RawInOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
float RawInQuad(float t) { return t * t; }
// The Out curves mirror their In partners as 1 - f(1 - t). Here t = 0.25 gives 1 - 0.5625 =
// 0.4375.
float RawOutQuad(float t) { return 1 - Square(1 - t); }
// The In curve squeezed into the first half, then its mirror image. t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875, and both branches meet at 0.5. In the cubic, quartic and quintic versions the
// factor grows to 4, 8 and 16 for the same reason: 2 to the power, divided by 2.
float RawInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - Square(-2 * t + 2) / 2; }
float RawInCubic(float t) { return Cube(t); }
float RawOutCubic(float t) { return 1 - Cube(1 - t); }
float RawInOutCubic(float t) { return t < 0.5f ? 4 * Cube(t) : 1 - Cube(-2 * t + 2) / 2; }
float RawInQuart(float t) { return Fourth(t); }
float RawOutQuart(float t) { return 1 - Fourth(1 - t); }
float RawInOutQuart(float t) { return t < 0.5f ? 8 * Fourth(t) : 1 - Fourth(-2 * t + 2) / 2; }
float RawInQuint(float t) { return Fifth(t); }
float RawOutQuint(float t) { return 1 - Fifth(1 - t); }
float RawInOutQuint(float t) { return t < 0.5f ? 16 * Fifth(t) : 1 - Fifth(-2 * t + 2) / 2; }
// The formula starts at 2^-10, about 0.001, rather than 0, so here Pinned corrects more than
// rounding.
float RawInExpo(float t) { return std::exp2(10 * t - 10); }
float RawOutExpo(float t) { return 1 - std::exp2(-10 * t); }
float RawInOutExpo(float t) {
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}
// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. The root needs t within [-1, 1], which Pinned
// guarantees.
float RawInCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float RawOutCirc(float t) { return std::sqrt(1 - Square(t - 1)); }
float RawInOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - Square(2 * t))) / 2 : (std::sqrt(1 - Square(-2 * t + 2)) + 1) / 2;
}
// Negative until t = kBack / (kBack + 1), about 0.63, with its lowest point near -0.1 at t = 0.42.
float RawInBack(float t) { return (kBack + 1) * Cube(t) - kBack * t * t; }
float RawOutBack(float t) { return 1 + (kBack + 1) * Cube(t - 1) + kBack * Square(t - 1); }
float RawInOutBack(float t) {
  return t < 0.5f ? (Square(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                  : (Square(2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
}
// The 0.75 in the offset is a quarter of the 3-unit swing. At t = 1 the sine is therefore -1 and
// the result 1.
float RawInElastic(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic); }
float RawOutElastic(float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1; }
float RawInOutElastic(float t) {
  // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5 and the halves join
  // without a jump.
  return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                  : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
}
float RawInBounce(float t) { return 1 - RawBounceOut(1 - t); }
float RawInOutBounce(float t) {
  // Each half runs a whole bounce at double speed, the first one reversed. t = 0.25 gives (1 -
  // 0.765625) / 2, about 0.117, and t = 0.75 gives about 0.883.
  return t < 0.5f ? (1 - RawBounceOut(1 - 2 * t)) / 2 : (1 + RawBounceOut(2 * t - 1)) / 2;
}

}  // namespace

namespace easing {
// These wrappers share the EaseFunction signature, so EaseFunctionOf can return any of them as a
// plain pointer.
float Linear(float t) { return Pinned<RawLinear>(t); }
float InSine(float t) { return Pinned<RawInSine>(t); }
float OutSine(float t) { return Pinned<RawOutSine>(t); }
float InOutSine(float t) { return Pinned<RawInOutSine>(t); }
float InQuad(float t) { return Pinned<RawInQuad>(t); }
float OutQuad(float t) { return Pinned<RawOutQuad>(t); }
float InOutQuad(float t) { return Pinned<RawInOutQuad>(t); }
float InCubic(float t) { return Pinned<RawInCubic>(t); }
float OutCubic(float t) { return Pinned<RawOutCubic>(t); }
float InOutCubic(float t) { return Pinned<RawInOutCubic>(t); }
float InQuart(float t) { return Pinned<RawInQuart>(t); }
float OutQuart(float t) { return Pinned<RawOutQuart>(t); }
float InOutQuart(float t) { return Pinned<RawInOutQuart>(t); }
float InQuint(float t) { return Pinned<RawInQuint>(t); }
float OutQuint(float t) { return Pinned<RawOutQuint>(t); }
float InOutQuint(float t) { return Pinned<RawInOutQuint>(t); }
float InExpo(float t) { return Pinned<RawInExpo>(t); }
float OutExpo(float t) { return Pinned<RawOutExpo>(t); }
float InOutExpo(float t) { return Pinned<RawInOutExpo>(t); }
float InCirc(float t) { return Pinned<RawInCirc>(t); }
float OutCirc(float t) { return Pinned<RawOutCirc>(t); }
float InOutCirc(float t) { return Pinned<RawInOutCirc>(t); }
float InBack(float t) { return Pinned<RawInBack>(t); }
float OutBack(float t) { return Pinned<RawOutBack>(t); }
float InOutBack(float t) { return Pinned<RawInOutBack>(t); }
float InElastic(float t) { return Pinned<RawInElastic>(t); }
float OutElastic(float t) { return Pinned<RawOutElastic>(t); }
float InOutElastic(float t) { return Pinned<RawInOutElastic>(t); }
float InBounce(float t) { return Pinned<RawInBounce>(t); }
float OutBounce(float t) { return Pinned<RawBounceOut>(t); }
float InOutBounce(float t) { return Pinned<RawInOutBounce>(t); }
}  // namespace easing

EaseFunction EaseFunctionOf(Ease ease) {
  using namespace easing;
  // Without a default case, a compiler that checks enum switches can point out a missing curve.
  switch (ease) {
    case Ease::Linear: return Linear;
    case Ease::InSine: return InSine;
    case Ease::OutSine: return OutSine;
    case Ease::InOutSine: return InOutSine;
    case Ease::InQuad: return InQuad;
    case Ease::OutQuad: return OutQuad;
    case Ease::InOutQuad: return InOutQuad;
    case Ease::InCubic: return InCubic;
    case Ease::OutCubic: return OutCubic;
    case Ease::InOutCubic: return InOutCubic;
    case Ease::InQuart: return InQuart;
    case Ease::OutQuart: return OutQuart;
    case Ease::InOutQuart: return InOutQuart;
    case Ease::InQuint: return InQuint;
    case Ease::OutQuint: return OutQuint;
    case Ease::InOutQuint: return InOutQuint;
    case Ease::InExpo: return InExpo;
    case Ease::OutExpo: return OutExpo;
    case Ease::InOutExpo: return InOutExpo;
    case Ease::InCirc: return InCirc;
    case Ease::OutCirc: return OutCirc;
    case Ease::InOutCirc: return InOutCirc;
    case Ease::InBack: return InBack;
    case Ease::OutBack: return OutBack;
    case Ease::InOutBack: return InOutBack;
    case Ease::InElastic: return InElastic;
    case Ease::OutElastic: return OutElastic;
    case Ease::InOutElastic: return InOutElastic;
    case Ease::InBounce: return InBounce;
    case Ease::OutBounce: return OutBounce;
    case Ease::InOutBounce: return InOutBounce;
  }
  // The recursion ends after one step, because kDefaultEase has a case above.
  return EaseFunctionOf(kDefaultEase);  // a value cast in from outside the enumeration
}

float Evaluate(Ease ease, float t) { return EaseFunctionOf(ease)(t); }

namespace {
// Both lookups read this table, so a name written by EaseName is read back as the same curve.
constexpr std::pair<Ease, const char*> kEaseNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};
}  // namespace

const char* EaseName(Ease ease) {
  for (auto& [value, name] : kEaseNames) {
    if (value == ease) return name;
  }
  // Not a name in the table, so EaseNamed turns it into nullopt.
  return "?";
}

std::optional<Ease> EaseNamed(std::string_view name) {
  for (auto& [value, text] : kEaseNames) {
    // Compares the text exactly, including case: "insine" finds nothing.
    if (name == text) return value;
  }
  return std::nullopt;
}

}  // namespace engine
