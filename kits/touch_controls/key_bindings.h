// The keys a player may rebind: walking, the action and pause. Each action has one key and
// each key one action (the arrows walk as well, whatever is bound); reset gives back W A S D, E and Esc. On a
// gamepad the action and pause have a button each (the left stick walks); reset gives back
// A (the bottom face button) and START.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace kits {

enum class KeyAction { Forward, Back, Left, Right, Use, Pause, Count };

class KeyBindings {
 public:
  static engine::Key key(KeyAction a);
  // A key already on another action is swapped: that one takes this action's old key.
  static void bind(KeyAction a, engine::Key k);
  static engine::Key defaultKey(KeyAction a);
  static void reset();

  // "W", "SPACE", "ESC", ...; and back (Unknown for a name that is no key).
  static std::string nameOf(engine::Key k);
  static engine::Key keyNamed(std::string_view name);
  static std::string_view actionName(KeyAction a);  // "Forward", ...

  // The gamepad button of the action or pause; Count for walking, which is the stick's.
  static engine::GamepadButton padButton(KeyAction a);
  // Only the action and pause take a button. One already on the other gets swapped, so
  // neither is ever left without one.
  static void bindPad(KeyAction a, engine::GamepadButton b);
  static engine::GamepadButton defaultPadButton(KeyAction a);
  static bool takesPadButton(KeyAction a) { return a == KeyAction::Use || a == KeyAction::Pause; }
  // The D-pad is the menus' (it moves their focus), so it takes no binding.
  static bool padBindable(engine::GamepadButton b);
  // "PAD A", "PAD START", "PAD LB", ...; and back (Count for a name that is no button).
  static std::string padNameOf(engine::GamepadButton b);
  static engine::GamepadButton padButtonNamed(std::string_view name);
};

}  // namespace kits
