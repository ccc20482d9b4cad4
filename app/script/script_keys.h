// Key names a play script may use: the desktop build's named actions ("pause", "action")
// and the keyboard's own keys ("E", "Escape", "Space", "F1", ...), in any letter case; and
// the gamepad's buttons.
#pragma once

#include <string_view>

#include "engine/input/input.h"

namespace app {

// Key::Unknown when the name is none of them.
engine::Key scriptKey(std::string_view name);
// A gamepad button: A, B, X, Y, BACK, START, LB, RB and the D-pad's UP, DOWN, LEFT, RIGHT, in
// any letter case; GamepadButton::Count when the name is none of them.
engine::GamepadButton scriptPadButton(std::string_view name);

}  // namespace app
