// Shake waypoints from the engine's seeded random source, so shakes replay with the seed.
#include "kits/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace tween::detail {
namespace {

// Rejection sampling: points are drawn in a cube until one lands inside the unit ball, because
// normalizing every cube point would favour the corners. The number of random draws therefore
// varies from call to call.
engine::Vec3 randomUnit() {
  for (;;) {
    engine::Vec3 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                   engine::Random::Range(-1.0f, 1.0f)};
    float l = v.sqrLength();
    // The lower bound keeps the division away from a length near zero.
    if (l > 1e-4f && l <= 1.0f) return v / std::sqrt(l);
  }
}

// `dir` turned by a random angle up to `maxDegrees` about a random axis across it.
engine::Vec3 stray(engine::Vec3 dir, float maxDegrees) {
  if (maxDegrees <= 0) return dir;
  engine::Vec3 axis = engine::Cross(dir, randomUnit()).normalized();
  // A unit axis has squared length near 1; far less means the random direction lay along `dir` and
  // gave no axis.
  if (axis.sqrLength() < 0.5f) return dir;
  float angle = engine::Random::Range(-maxDegrees, maxDegrees);
  return (engine::Quat::AngleAxis(angle, axis) * dir).normalized();
}

}  // namespace

std::vector<engine::Vec3> MakeShakePath(engine::Vec3 strength, int swings, float randomness,
                                        bool fadeOut) {
  swings = std::max(1, swings);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<engine::Vec3> path;
  path.reserve(static_cast<size_t>(swings) + 2);
  path.push_back({});
  engine::Vec3 dir = randomUnit();
  for (int i = 0; i < swings; ++i) {
    // With 4 swings the sizes are 1, 0.75, 0.5 and 0.25, and the trailing zero completes the fade.
    float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    path.push_back(engine::Scale(dir, strength) * size);
    dir = stray(-dir, randomness);
  }
  path.push_back({});
  return path;
}

engine::Vec3 SampleShakePath(const std::vector<engine::Vec3>& path, float p) {
  if (path.size() < 2) return {};
  float segments = static_cast<float>(path.size() - 1);
  float s = std::clamp(p, 0.0f, 1.0f) * segments;
  // At p = 1 with 5 points, s is 4; capping i at 3 keeps i + 1 in range and the blend at 1 yields
  // the last point.
  auto i = std::min(static_cast<size_t>(s), path.size() - 2);
  return engine::Lerp(path[i], path[i + 1], s - static_cast<float>(i));
}

}  // namespace tween::detail
