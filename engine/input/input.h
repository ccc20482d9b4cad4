// Player input as the game reads it: keys, mouse, a gamepad and the screen size. Backends
// (the desktop window, scripted play, tests) feed it before a frame and call endFrame after.
// Screen coordinates are pixels from the top-left corner, y down.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

enum class Key : std::uint16_t {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Tab, Backspace,
  Up, Down, Left, Right,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class GamepadButton : std::uint8_t {
  South, East, West, North, Back, Start, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input {
 public:
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);  // went down since the last endFrame
  static bool GetKeyUp(Key k);
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static Vec2 mouseDelta();        // movement since the last endFrame (relative while captured)
  static float mouseWheel();
  static bool GetGamepadButton(GamepadButton b);
  static bool GetGamepadButtonDown(GamepadButton b);
  // The button reads as up until it is let go: a press the menus used is not seen again by
  // the game (A on RESUME presses no action in the station).
  static void useUpGamepadButton(GamepadButton b);
  static float GetGamepadAxis(GamepadAxis a);  // -1..1 sticks (y down is positive), 0..1 triggers
  static bool gamepadConnected();
  // The desktop build captures the pointer for mouse look.
  static bool pointerCaptured();

  // Feeding.
  static void setKey(Key k, bool down);
  static void setMouseButton(int button, bool down);
  static void setMousePosition(Vec2 p);
  static void addMouseDelta(Vec2 d);
  static void addMouseWheel(float w);
  static void setGamepadButton(GamepadButton b, bool down);
  static void setGamepadAxis(GamepadAxis a, float v);
  static void setGamepadConnected(bool on);
  static void setPointerCaptured(bool on);
  static void endFrame();
  static void reset();  // everything released (tests, focus lost)
};

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int w, int h);
  // Window or fullscreen, as the game wishes it; the desktop window follows.
  static bool fullScreen();
  static void setFullScreen(bool on);
};

}  // namespace engine
