// Yaw and pitch arithmetic of the first-person view.
#include "kits/touch_controls/look.h"

#include <algorithm>
#include <cmath>

namespace kits {

using engine::Quat;
using engine::Vec3;

float signedDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  if (r <= -180.0f) r += 360.0f;
  return r;
}

LookAngles turn(LookAngles a, float dYaw, float dPitch, float pitchLimit) {
  a.yaw = signedDegrees(a.yaw + dYaw);
  a.pitch = std::clamp(a.pitch + dPitch, -pitchLimit, pitchLimit);
  return a;
}

bool anglesToward(Vec3 direction, LookAngles& out) {
  const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (flat < 1e-6f && std::fabs(direction.y) < 1e-6f) return false;
  // Straight up or down has no heading of its own: keep the one we had.
  if (flat >= 1e-6f) out.yaw = std::atan2(direction.x, direction.z) * engine::kRad2Deg;
  out.pitch = -std::atan2(direction.y, flat) * engine::kRad2Deg;
  return true;
}

Quat yawRotation(float yaw) { return Quat::AngleAxis(yaw, Vec3::up()); }
Quat pitchRotation(float pitch) { return Quat::AngleAxis(pitch, Vec3::right()); }

Vec3 forwardOf(LookAngles a) { return yawRotation(a.yaw) * (pitchRotation(a.pitch) * Vec3::forward()); }

}  // namespace kits
