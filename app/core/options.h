// The command line of gas-station: parsed strictly, every bad value named in one line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PrefWrite {
  enum class Kind { Int, Float, Text };
  Kind kind;
  std::string key;
  std::int32_t i = 0;
  float f = 0;
  std::string text;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<double> seconds;        // game seconds to run, then quit
  std::optional<std::uint64_t> seed;
  std::string scene;                    // start here instead of the first scene
  std::optional<std::filesystem::path> screenshot;
  std::optional<double> screenshotAt;   // game seconds
  double speed = 1.0;                   // game seconds per real second (windowed)
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dump;
  std::vector<PrefWrite> prefs;
  bool listObjects = false;
  bool autopilot = false;               // the player model plays the game
  bool ads = true;                      // --ads sim (the simulated networks) or off
  std::optional<std::filesystem::path> adsSettings;  // their load times and fill rate
  std::optional<int> profile;           // save slot 1..3; without it the single store
  int windowWidth = 1280, windowHeight = 720;
  std::string timeUrl;                  // the time endpoint's address; empty: the built-in one
  std::optional<std::int64_t> deviceTime;  // the device clock's start, UTC microseconds since 1970
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult parseOptions(int argc, const char* const* argv);
std::string usage();

}  // namespace app
