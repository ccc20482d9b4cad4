// Scripted play: a plain-text list of player actions, one per line, run in game time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The longest wait or hold a script may ask: a year of game time.
inline constexpr double kScriptMaxSeconds = 365.0 * 24 * 3600;
// Larger script files are refused unread: a play script is a few hundred lines.
inline constexpr std::size_t kScriptMaxBytes = 1 << 20;

struct ScriptCommand {
  enum class Kind { Wait, WaitFor, WalkTo, WalkToObject, Face, Look, Press, Hold, Key, Pad, Screenshot, Scene };
  Kind kind;
  int line = 0;
  double seconds = 0;  // Wait, WaitFor (at most), Hold, Look
  float x = 0, z = 0;  // WalkTo; Look: degrees right and up
  std::string name;    // object, button, key, file or scene
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "script:LINE: reason" for the first bad line; empty when good
};

ScriptParse parseScript(std::string_view text);

}  // namespace app
