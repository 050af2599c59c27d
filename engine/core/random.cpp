/*
 * Draws all numbers from one shared generator with a fixed starting seed, so the same calls in the
 * same order repeat.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 rng(12345u);
  return rng;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int a, int b) {
  // An empty range uses up no draw: Range(3, 3) returns 3 and leaves the sequence unmoved.
  if (b <= a) return a;
  std::uniform_int_distribution<int> dist(a, b - 1);
  return dist(Engine());
}

float Random::Range(float a, float b) {
  if (b < a) std::swap(a, b);
  // uniform_real_distribution is half-open; nextafter makes the upper end reachable.
  std::uniform_real_distribution<float> dist(a, std::nextafter(b, b + 1.0f));
  float v = dist(Engine());
  return v > b ? b : v;
}

}  // namespace engine
