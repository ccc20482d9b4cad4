// The hand tools as they look, in the hand and on their stands: the fuel nozzle and the car
// wash's spray gun, built from primitives under a group the caller places.
#pragma once

#include "engine/core/engine.h"

namespace scenes::station {

// The nozzle under `root`: alloy valve body, rubber grip, lever inside its guard, and the
// spout in its boot bending down at the front. The spout points along +x; the returned point is where the hose joins,
// at the back of the grip.
engine::Transform& nozzleModel(engine::Transform& root);
inline constexpr float kNozzleSpoutTip = 0.36f;  // metres ahead of the origin along +x

// The spray gun under `root`: grip with its trigger and guard, the body, and the lance
// pointing along +z. The returned point is the hose's inlet under the grip.
engine::Transform& sprayGunModel(engine::Transform& root);
inline constexpr engine::Vec3 kSprayGunTip{0, 0.02f, 0.42f};  // the lance's end

}  // namespace scenes::station
