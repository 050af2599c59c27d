/*
 * Gives each animatable type the same four static operations, Blend, Add, Subtract and Scale, so
 * code written against TweenValue<T> needs no cases per type. Float, vector and colour versions
 * work on plain floats, while the int version computes in double and passes every result through
 * Round.
 */
#pragma once
// The values a tween can animate, and how each one blends between two ends.
#include <cmath>
#include <concepts>
#include <limits>

#include "engine/core/math.h"

namespace engine {

template <typename T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
                    std::same_as<T, Vec3> || std::same_as<T, Color>;

// Values a punch can shake (a colour has no sensible "away and back").
template <typename T>
concept Punchable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3>;

// Left undefined, so using a type without a specialization below fails to compile.
template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static float Blend(float a, float b, float t) { return Lerp(a, b, t); }
  static float Add(float a, float b) { return a + b; }
  static float Subtract(float a, float b) { return a - b; }
  static float Scale(float a, float s) { return a * s; }
};

// Counters: whole numbers, rounded to the nearest, saturating instead of wrapping.
template <>
struct TweenValue<int> {
  // NaN becomes 0, and the limits are tested while the value is still a double, because casting
  // NaN or an out-of-range double to int is undefined. Halves round away from zero: 2.5 gives 3
  // and -2.5 gives -3.
  static int Round(double v) {
    if (!(v == v)) return 0;
    v = std::round(v);
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
  // Widening b first keeps the difference from overflowing: from -2000000000 to 2000000000 it is
  // 4000000000, too big for an int. Blend(0, 10, 0.25f) is 2.5 before rounding, so 3.
  static int Blend(int a, int b, float t) { return Round(a + (static_cast<double>(b) - a) * t); }
  static int Add(int a, int b) { return Round(static_cast<double>(a) + b); }
  static int Subtract(int a, int b) { return Round(static_cast<double>(a) - b); }
  static int Scale(int a, float s) { return Round(static_cast<double>(a) * s); }
};

template <>
struct TweenValue<Vec2> {
  static Vec2 Blend(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
  static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
  static Vec2 Subtract(Vec2 a, Vec2 b) { return a - b; }
  static Vec2 Scale(Vec2 a, float s) { return a * s; }
};

template <>
struct TweenValue<Vec3> {
  static Vec3 Blend(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }
  static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
  static Vec3 Subtract(Vec3 a, Vec3 b) { return a - b; }
  static Vec3 Scale(Vec3 a, float s) { return a * s; }
};

template <>
struct TweenValue<Color> {
  static Color Blend(Color a, Color b, float t) { return Lerp(a, b, t); }
  // Channels are not clamped here: 0.8 + 0.5 stays 1.3, and Subtract can go below zero.
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Subtract(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

}  // namespace engine
