// Mixing the walk and look sources.
#include "kits/touch_controls/controls.h"

#include <algorithm>

#include "engine/input/input.h"
#include "kits/touch_controls/key_bindings.h"

namespace kits {

using engine::GamepadAxis;
using engine::Input;
using engine::Key;
using engine::Vec2;

// Turns one frame's ControlSample into a walk vector and a yaw and pitch change. readDevices fills
// the key, mouse and gamepad fields and leaves the joystick, drag and scripted ones to its caller;
// combinedMove and combinedLook then only read the sample, passing their stick through
// applyDeadZone first.
Vec2 clampLength(Vec2 v, float maxLength) {
  const float l = v.length();
  return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

Vec2 applyDeadZone(Vec2 stick, float deadZone) {
  const float l = stick.length();
  if (l <= deadZone || deadZone >= 1.0f) return {};
  // With a zone of 0.15, a length of 0.575 gives 0.425 / 0.85 = 0.5; lengths past 1 count as 1.
  const float scaled = (std::min(l, 1.0f) - deadZone) / (1.0f - deadZone);
  return stick * (scaled / l);
}

Vec2 combinedMove(const ControlSample& s, const ControlTuning& t) {
  Vec2 pad = applyDeadZone(s.leftStick, t.stickDeadZone);
  // Stick forward reads as negative y, so it is flipped to match the other walk sources.
  pad.y = -pad.y;
  return clampLength(s.joystick + s.keys + pad + s.scriptedMove, 1.0f);
}

LookDelta combinedLook(const ControlSample& s, float sensitivity, float dt, const ControlTuning& t) {
  Vec2 drag = s.lookDrag;
  if (s.pointerCaptured) drag = drag + s.mouseDelta;
  const Vec2 pad = applyDeadZone(s.rightStick, t.stickDeadZone);
  const float perPixel = t.degreesPerPixel * sensitivity;
  // A held stick is a turning speed and needs dt; a drag is already this frame's distance.
  const float perStick = t.stickDegreesPerSecond * sensitivity * dt;
  LookDelta d;
  d.yaw = drag.x * perPixel + pad.x * perStick + s.scriptedLook.x;
  // Scripted y points up while positive pitch looks down, hence the minus.
  d.pitch = drag.y * perPixel + pad.y * perStick - s.scriptedLook.y;
  return d;
}

namespace {
float axisOf(Key plus, Key plusAlt, Key minus, Key minusAlt) {
  float v = 0;
  if (Input::GetKey(plus) || Input::GetKey(plusAlt)) v += 1;
  if (Input::GetKey(minus) || Input::GetKey(minusAlt)) v -= 1;
  return v;
}
}  // namespace

void readDevices(ControlSample& s) {
  // The bound keys, and the arrows whatever is bound.
  const auto k = [](KeyAction a) { return KeyBindings::key(a); };
  s.keys = {axisOf(k(KeyAction::Right), Key::Right, k(KeyAction::Left), Key::Left),
            axisOf(k(KeyAction::Forward), Key::Up, k(KeyAction::Back), Key::Down)};
  s.mouseDelta = Input::mouseDelta();
  s.pointerCaptured = Input::pointerCaptured();
  if (Input::gamepadConnected()) {
    s.leftStick = {Input::GetGamepadAxis(GamepadAxis::LeftX), Input::GetGamepadAxis(GamepadAxis::LeftY)};
    s.rightStick = {Input::GetGamepadAxis(GamepadAxis::RightX), Input::GetGamepadAxis(GamepadAxis::RightY)};
  } else {
    // Clears what a reused sample may still hold.
    s.leftStick = {};
    s.rightStick = {};
  }
}

}  // namespace kits
