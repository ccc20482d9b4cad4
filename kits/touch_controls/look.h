// Yaw and pitch of a first-person view: turning by deltas with the pitch held inside its
// limit, and the angles that aim the view along a direction.
#pragma once

#include "engine/core/math.h"

namespace kits {

// Degrees. Yaw turns about world up (positive to the right, 0 looks along +z); pitch turns
// about the view's right axis (positive looks down, as a positive Euler x does).
struct LookAngles {
  float yaw = 0;
  float pitch = 0;
};

// Angle folded into (-180, 180].
float signedDegrees(float deg);

// Turns by (dYaw, dPitch); yaw stays in (-180, 180], pitch in [-pitchLimit, pitchLimit].
LookAngles turn(LookAngles a, float dYaw, float dPitch, float pitchLimit);

// The angles whose forward runs along `direction`; false (and `out` untouched) when the
// direction has no length.
bool anglesToward(engine::Vec3 direction, LookAngles& out);

engine::Quat yawRotation(float yaw);
engine::Quat pitchRotation(float pitch);
engine::Vec3 forwardOf(LookAngles a);

}  // namespace kits
