// The waypoints of a shake: offsets from the resting position, starting and ending at zero.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tween::detail {

// `swings` random offsets between a leading and a trailing zero. Each swing heads roughly
// back the way the last one came, straying up to `randomness` degrees; its size is
// `strength` per axis, shrinking linearly to the end when `fadeOut` is set.
std::vector<engine::Vec3> MakeShakePath(engine::Vec3 strength, int swings, float randomness,
                                        bool fadeOut);
// The offset at progress p in [0, 1], moving in straight lines between waypoints.
engine::Vec3 SampleShakePath(const std::vector<engine::Vec3>& path, float p);

}  // namespace tween::detail
