// How one frame of input from every source (on-screen joystick and look area, keys, mouse,
// gamepad, scripted drive) becomes a walk vector and a turn.
#pragma once

#include "engine/core/math.h"

namespace kits {

struct ControlTuning {
  float degreesPerPixel = 0.1f;         // mouse and look-area drags, at sensitivity 1
  float stickDegreesPerSecond = 60.0f;  // right stick fully over, at sensitivity 1
  float stickDeadZone = 0.15f;
};

// Walk vectors are x right, y forward. Screen and stick deltas are as the devices give
// them: y down is positive.
struct ControlSample {
  engine::Vec2 joystick;      // -1..1
  engine::Vec2 keys;          // -1..1 on each axis
  engine::Vec2 leftStick;     // raw
  engine::Vec2 scriptedMove;  // -1..1
  engine::Vec2 lookDrag;      // look-area drag this frame, pixels
  engine::Vec2 mouseDelta;    // pixels; counts only while the pointer is captured
  bool pointerCaptured = false;
  engine::Vec2 rightStick;    // raw
  engine::Vec2 scriptedLook;  // degrees this frame, x right, y up
};

struct LookDelta {
  float yaw = 0;    // degrees, positive turns right
  float pitch = 0;  // degrees, positive looks down
};

engine::Vec2 clampLength(engine::Vec2 v, float maxLength);
// Radial dead zone; what is past it is stretched back to 0..1 so that walking starts
// gently instead of jumping to the edge of the zone.
engine::Vec2 applyDeadZone(engine::Vec2 stick, float deadZone);

// All walk sources added, no longer than 1.
engine::Vec2 combinedMove(const ControlSample& s, const ControlTuning& t);
// Drags scale with sensitivity alone, the right stick with sensitivity and frame time;
// scripted look is in degrees and scales with neither.
LookDelta combinedLook(const ControlSample& s, float sensitivity, float dt, const ControlTuning& t);

// Keys, mouse and gamepad as engine::Input has them this frame.
void readDevices(ControlSample& s);

}  // namespace kits
