#pragma once
// Seeded random draws. Integer ranges are half-open (a .. b-1); float ranges are closed (a .. b).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // Uniform over a .. b-1; returns a when b <= a.
  static int Range(int a, int b);
  // Uniform over the closed range a .. b.
  static float Range(float a, float b);
  static float Value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
