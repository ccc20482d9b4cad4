// The game's random source: seedable, integers in [min, max), floats in [min, max].
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void seed(std::uint64_t seed);
  // Uniform integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform float in the closed range [min, max].
  static float Range(float min, float max);
  static float value();  // [0, 1]

 private:
  static std::mt19937_64& engine();
};

}  // namespace engine
