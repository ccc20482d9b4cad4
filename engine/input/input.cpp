// Input state with per-frame edges.
#include "engine/input/input.h"

#include <array>

namespace engine {
namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kButtons = 3;
constexpr int kPad = static_cast<int>(GamepadButton::Count);
constexpr int kAxes = static_cast<int>(GamepadAxis::Count);

struct State {
  // `key` holds what is down now; keyDown and keyUp hold the changes since the last endFrame. The
  // mouse arrays work the same way.
  std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
  std::array<bool, kButtons> mouse{}, mouseDown{}, mouseUp{};
  std::array<bool, kPad> pad{}, padDown{}, padUsedUp{};
  std::array<float, kAxes> axis{};
  Vec2 mousePos{}, mouseDelta{};
  float wheel = 0;
  bool padConnected = false;
  bool captured = false;
  int screenW = 1280, screenH = 720;
};
State& st() {
  static State s;
  return s;
}
int idx(Key k) { return static_cast<int>(k); }
bool validButton(int b) { return b >= 0 && b < kButtons; }
}  // namespace

bool Input::GetKey(Key k) { return st().key[idx(k)]; }
bool Input::GetKeyDown(Key k) { return st().keyDown[idx(k)]; }
bool Input::GetKeyUp(Key k) { return st().keyUp[idx(k)]; }
bool Input::GetMouseButton(int b) { return validButton(b) && st().mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return validButton(b) && st().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return validButton(b) && st().mouseUp[b]; }
Vec2 Input::mousePosition() { return st().mousePos; }
Vec2 Input::mouseDelta() { return st().mouseDelta; }
float Input::mouseWheel() { return st().wheel; }
// The range check comes before the array reads, so Count or a larger value reads as not pressed.
bool Input::GetGamepadButton(GamepadButton b) {
  const int i = static_cast<int>(b);
  return b < GamepadButton::Count && st().pad[i] && !st().padUsedUp[i];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
  const int i = static_cast<int>(b);
  return b < GamepadButton::Count && st().padDown[i] && !st().padUsedUp[i];
}
// Only a held button can be used up. The mark outlives endFrame and is cleared by the release in
// setGamepadButton, so the next press counts again.
void Input::useUpGamepadButton(GamepadButton b) {
  if (b < GamepadButton::Count && st().pad[static_cast<int>(b)]) st().padUsedUp[static_cast<int>(b)] = true;
}
float Input::GetGamepadAxis(GamepadAxis a) { return st().axis[static_cast<int>(a)]; }
bool Input::gamepadConnected() { return st().padConnected; }
bool Input::pointerCaptured() { return st().captured; }

void Input::setKey(Key k, bool down) {
  State& s = st();
  int i = idx(k);
  // A repeated report of the same state is ignored, so key repeat from the system raises no new
  // down edge. A press and release within one frame leave `key` false but both edges set, so a
  // quick tap is still seen.
  if (k == Key::Unknown || i >= kKeys || s.key[i] == down) return;
  s.key[i] = down;
  (down ? s.keyDown : s.keyUp)[i] = true;
}
void Input::setMouseButton(int b, bool down) {
  State& s = st();
  if (!validButton(b) || s.mouse[b] == down) return;
  s.mouse[b] = down;
  (down ? s.mouseDown : s.mouseUp)[b] = true;
}
void Input::setMousePosition(Vec2 p) { st().mousePos = p; }
// Adds up, because several movements can arrive in one frame; endFrame sets the sum back to zero.
void Input::addMouseDelta(Vec2 d) { st().mouseDelta = st().mouseDelta + d; }
void Input::addMouseWheel(float w) { st().wheel += w; }
void Input::setGamepadButton(GamepadButton b, bool down) {
  State& s = st();
  int i = static_cast<int>(b);
  if (b >= GamepadButton::Count || s.pad[i] == down) return;
  s.pad[i] = down;
  if (down) s.padDown[i] = true;
  else s.padUsedUp[i] = false;
}
void Input::setGamepadAxis(GamepadAxis a, float v) { st().axis[static_cast<int>(a)] = v; }
void Input::setGamepadConnected(bool on) { st().padConnected = on; }
void Input::setPointerCaptured(bool on) { st().captured = on; }

// Clears only what belongs to a single frame. Held keys and buttons, stick positions, the pointer
// position and used-up marks stay until they are fed anew.
void Input::endFrame() {
  State& s = st();
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.padDown.fill(false);
  s.mouseDelta = {};
  s.wheel = 0;
}

// Held keys vanish without an up edge, and the gamepad and capture flags go back to false too. The
// screen size is carried over because it describes the window, not input.
void Input::reset() {
  int w = st().screenW, h = st().screenH;
  st() = State{};
  st().screenW = w;
  st().screenH = h;
}

namespace {
bool gFullScreen = false;  // kept through Input::reset: a wish, not input
}  // namespace

bool Screen::fullScreen() { return gFullScreen; }
void Screen::setFullScreen(bool on) { gFullScreen = on; }

int Screen::width() { return st().screenW; }
int Screen::height() { return st().screenH; }
// Never below 1, so a window reported as 0 x 0 is stored as 1 x 1 and an aspect ratio can still be
// divided out.
void Screen::setSize(int w, int h) {
  st().screenW = w > 0 ? w : 1;
  st().screenH = h > 0 ? h : 1;
}

}  // namespace engine
