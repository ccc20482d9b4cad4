// The script's key names.
#include "app/script/script_keys.h"

#include <cctype>
#include <iterator>
#include <string>

namespace app {
namespace {

// Maps a script's words for keys and gamepad buttons to the engine's enum values. Both look-ups
// lower-case the name first, so a table entry must be in lower case to be found. scriptKey tries
// the two action names, then single letters and digits, then function keys, and last the named
// table.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

engine::Key scriptKey(std::string_view name) {
  using engine::Key;
  const std::string n = lower(name);
  // What the desktop build binds them to: Escape opens the pause menu, E is the action key.
  if (n == "pause") return Key::Escape;
  if (n == "action") return Key::E;
  // Relies on the letter keys being consecutive in the enum: "d" becomes Key::A + 3. The digits
  // below count on the same from Num0.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  // A lone "f" was already taken as a letter. "f12" builds 1, then 1 * 10 + 2 = 12, and returns F1
  // + 11; "f0" and "f13" give Unknown.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int f = 0;
    for (size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return Key::Unknown;
      f = f * 10 + (n[i] - '0');
    }
    return f >= 1 && f <= 12 ? static_cast<Key>(static_cast<int>(Key::F1) + f - 1) : Key::Unknown;
  }
  struct Named {
    const char* name;
    Key key;
  };
  static const Named kNamed[] = {
      {"space", Key::Space},         {"enter", Key::Enter},           {"return", Key::Enter},
      {"escape", Key::Escape},       {"esc", Key::Escape},            {"tab", Key::Tab},
      {"backspace", Key::Backspace}, {"up", Key::Up},                 {"down", Key::Down},
      {"left", Key::Left},           {"right", Key::Right},           {"leftshift", Key::LeftShift},
      {"rightshift", Key::RightShift}, {"leftctrl", Key::LeftCtrl},   {"rightctrl", Key::RightCtrl},
      {"leftalt", Key::LeftAlt},     {"rightalt", Key::RightAlt},
  };
  for (const Named& k : kNamed)
    if (n == k.name) return k.key;
  return Key::Unknown;
}

engine::GamepadButton scriptPadButton(std::string_view name) {
  using engine::GamepadButton;
  // The index is cast straight to the enum, so the names must stand in GamepadButton's order; the
  // assert compares only the count.
  static const char* const kNames[] = {"a", "b", "x", "y", "back", "start", "lb", "rb", "up", "down", "left", "right"};
  static_assert(std::size(kNames) == static_cast<size_t>(GamepadButton::Count), "a name for every button");
  const std::string n = lower(name);
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (n == kNames[i]) return static_cast<GamepadButton>(i);
  return GamepadButton::Count;
}

}  // namespace app
