// Scripted play: a plain-text list of player actions, one per line, run in game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind { Wait, WaitFor, WalkTo, WalkToObject, Face, Press, Hold, Key, Screenshot, Scene };
  Kind kind;
  int line = 0;
  double seconds = 0;  // Wait, WaitFor (at most), Hold
  float x = 0, z = 0;  // WalkTo
  std::string name;    // object, button, key, file or scene
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "script:LINE: reason" for the first bad line; empty when good
};

ScriptParse parseScript(std::string_view text);

}  // namespace app
