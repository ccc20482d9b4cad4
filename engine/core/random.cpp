// Random source; one generator for the whole run so a seed reproduces a run.
#include "engine/core/random.h"

namespace engine {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 gen(12345);
  return gen;
}

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(engine()() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so both ends can come out.
  return static_cast<float>(engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
