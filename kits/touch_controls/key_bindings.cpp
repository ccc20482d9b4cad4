// The bound keys and their names.
#include "kits/touch_controls/key_bindings.h"

#include <array>

namespace kits {

using engine::Key;

namespace {

// Holds the current key and gamepad button of each action in two function-local arrays, which
// start as copies of the default tables. Lookups index them by the action's enum value, bind and
// bindPad swap on a conflict, and reset copies the defaults back. The name functions turn keys and
// buttons into text and back.
constexpr std::array<Key, static_cast<size_t>(KeyAction::Count)> kDefaults = {Key::W, Key::S, Key::A,
                                                                               Key::D, Key::E, Key::Escape};
// Follows the order of KeyAction; Use goes by "Action".
constexpr std::string_view kActionNames[] = {"Forward", "Back", "Left", "Right", "Action", "Pause"};

std::array<Key, static_cast<size_t>(KeyAction::Count)>& bound() {
  static auto keys = kDefaults;
  return keys;
}

using engine::GamepadButton;
// Count is one past the last real button, so it can stand for none.
constexpr GamepadButton kNoButton = GamepadButton::Count;
constexpr std::array<GamepadButton, static_cast<size_t>(KeyAction::Count)> kPadDefaults = {
    kNoButton, kNoButton, kNoButton, kNoButton, GamepadButton::South, GamepadButton::Start};
// Indexed by the GamepadButton value, so the order must match that enum; the assert below checks
// only the length.
constexpr const char* kPadNames[] = {"PAD A",  "PAD B",    "PAD X",    "PAD Y",     "PAD BACK", "PAD START",
                                     "PAD LB", "PAD RB",   "PAD UP",   "PAD DOWN",  "PAD LEFT", "PAD RIGHT"};
static_assert(std::size(kPadNames) == static_cast<size_t>(GamepadButton::Count), "a name for every button");

std::array<GamepadButton, static_cast<size_t>(KeyAction::Count)>& padBound() {
  static auto buttons = kPadDefaults;
  return buttons;
}

struct Named {
  Key key;
  const char* name;
};
constexpr Named kNamed[] = {{Key::Space, "SPACE"},     {Key::Enter, "ENTER"},      {Key::Escape, "ESC"},
                            {Key::Tab, "TAB"},         {Key::Backspace, "BACKSPACE"}, {Key::Up, "UP"},
                            {Key::Down, "DOWN"},       {Key::Left, "LEFT"},        {Key::Right, "RIGHT"},
                            {Key::LeftShift, "LSHIFT"}, {Key::RightShift, "RSHIFT"}, {Key::LeftCtrl, "LCTRL"},
                            {Key::RightCtrl, "RCTRL"}, {Key::LeftAlt, "LALT"},     {Key::RightAlt, "RALT"}};

}  // namespace

Key KeyBindings::key(KeyAction a) { return bound()[static_cast<size_t>(a)]; }

void KeyBindings::bind(KeyAction a, Key k) {
  if (a == KeyAction::Count || k == Key::Unknown || k == Key::Count) return;
  // A key already on another action is swapped, so no key ever does two things.
  auto& keys = bound();
  // Has to run before the slot is overwritten, as the displaced action takes its old key. From the
  // defaults, binding E to Forward leaves W on Use.
  for (Key& other : keys)
    if (other == k) other = keys[static_cast<size_t>(a)];
  keys[static_cast<size_t>(a)] = k;
}

Key KeyBindings::defaultKey(KeyAction a) { return kDefaults[static_cast<size_t>(a)]; }

void KeyBindings::reset() {
  bound() = kDefaults;
  padBound() = kPadDefaults;
}

// Rests on the enum's order: DPadUp and whatever follows it, Count included, is refused.
bool KeyBindings::padBindable(GamepadButton b) { return b < GamepadButton::DPadUp; }

GamepadButton KeyBindings::padButton(KeyAction a) {
  return a == KeyAction::Count ? kNoButton : padBound()[static_cast<size_t>(a)];
}

GamepadButton KeyBindings::defaultPadButton(KeyAction a) {
  return a == KeyAction::Count ? kNoButton : kPadDefaults[static_cast<size_t>(a)];
}

void KeyBindings::bindPad(KeyAction a, GamepadButton b) {
  if (!takesPadButton(a) || !padBindable(b)) return;
  // Just two actions take buttons, so a conflict can only be with the other one.
  const KeyAction other = a == KeyAction::Use ? KeyAction::Pause : KeyAction::Use;
  auto& pads = padBound();
  // From the defaults, binding Start to Use moves South to Pause.
  if (pads[static_cast<size_t>(other)] == b) pads[static_cast<size_t>(other)] = pads[static_cast<size_t>(a)];
  pads[static_cast<size_t>(a)] = b;
}

std::string KeyBindings::padNameOf(GamepadButton b) {
  const auto i = static_cast<size_t>(b);
  // The bounds test covers kNoButton, whose value equals the table's size.
  return i < std::size(kPadNames) ? kPadNames[i] : "";
}

GamepadButton KeyBindings::padButtonNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kPadNames); ++i)
    if (name == kPadNames[i]) return static_cast<GamepadButton>(i);
  return kNoButton;
}

std::string KeyBindings::nameOf(Key k) {
  const int v = static_cast<int>(k);
  // The offset arithmetic needs A to Z to be consecutive in Key, as the digits and F keys below
  // must be: W is A + 22.
  if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('A' + (v - static_cast<int>(Key::A))));
  if (k >= Key::Num0 && k <= Key::Num9)
    return std::string(1, static_cast<char>('0' + (v - static_cast<int>(Key::Num0))));
  if (k >= Key::F1 && k <= Key::F12) return std::string("F").append(std::to_string(v - static_cast<int>(Key::F1) + 1));
  for (const Named& n : kNamed)
    if (n.key == k) return n.name;
  return "";
}

Key KeyBindings::keyNamed(std::string_view name) {
  // Searches through nameOf, so both directions share one set of names. The match is exact:
  // "space" does not find SPACE.
  for (int v = 1; v < static_cast<int>(Key::Count); ++v)
    if (nameOf(static_cast<Key>(v)) == name) return static_cast<Key>(v);
  return Key::Unknown;
}

std::string_view KeyBindings::actionName(KeyAction a) { return kActionNames[static_cast<size_t>(a)]; }

}  // namespace kits
