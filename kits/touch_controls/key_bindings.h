// The keys a player may rebind: walking, the action and pause. Each action has one key
// (the arrows walk as well, whatever is bound); reset gives back W A S D, E and Esc.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace kits {

enum class KeyAction { Forward, Back, Left, Right, Use, Pause, Count };

class KeyBindings {
 public:
  static engine::Key key(KeyAction a);
  static void bind(KeyAction a, engine::Key k);
  static engine::Key defaultKey(KeyAction a);
  static void reset();

  // "W", "SPACE", "ESC", ...; and back (Unknown for a name that is no key).
  static std::string nameOf(engine::Key k);
  static engine::Key keyNamed(std::string_view name);
  static std::string_view actionName(KeyAction a);  // "Forward", ...
};

}  // namespace kits
