// The bound keys and their names.
#include "kits/touch_controls/key_bindings.h"

#include <array>

namespace kits {

using engine::Key;

namespace {

constexpr std::array<Key, static_cast<size_t>(KeyAction::Count)> kDefaults = {Key::W, Key::S, Key::A,
                                                                               Key::D, Key::E, Key::Escape};
constexpr std::string_view kActionNames[] = {"Forward", "Back", "Left", "Right", "Action", "Pause"};

std::array<Key, static_cast<size_t>(KeyAction::Count)>& bound() {
  static auto keys = kDefaults;
  return keys;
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
  bound()[static_cast<size_t>(a)] = k;
}

Key KeyBindings::defaultKey(KeyAction a) { return kDefaults[static_cast<size_t>(a)]; }

void KeyBindings::reset() { bound() = kDefaults; }

std::string KeyBindings::nameOf(Key k) {
  const int v = static_cast<int>(k);
  if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('A' + (v - static_cast<int>(Key::A))));
  if (k >= Key::Num0 && k <= Key::Num9)
    return std::string(1, static_cast<char>('0' + (v - static_cast<int>(Key::Num0))));
  if (k >= Key::F1 && k <= Key::F12) return "F" + std::to_string(v - static_cast<int>(Key::F1) + 1);
  for (const Named& n : kNamed)
    if (n.key == k) return n.name;
  return "";
}

Key KeyBindings::keyNamed(std::string_view name) {
  for (int v = 1; v < static_cast<int>(Key::Count); ++v)
    if (nameOf(static_cast<Key>(v)) == name) return static_cast<Key>(v);
  return Key::Unknown;
}

std::string_view KeyBindings::actionName(KeyAction a) { return kActionNames[static_cast<size_t>(a)]; }

}  // namespace kits
