// Windowed screenshot runs for visual tests: a scratch folder per test process and the
// options of a run that renders a scene at a game time into <folder>/shot.png.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/core/options.h"

namespace test_support {

// Made empty on construction, removed on destruction.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using SavedInts = std::initializer_list<std::pair<const char*, int>>;

// The keys of a station whose task chain is finished (the pole not yet switched).
inline constexpr const char* kChainDone[] = {"FirstAnimation", "BasketOrder", "FirstTask", "BarCodeOrder",
                                             "SecondTask",     "thirdTask",   "AllTask"};

inline void presetInt(app::Options& o, const char* key, int value) {
  app::PrefWrite w;
  w.kind = app::PrefWrite::Kind::Int;
  w.key = key;
  w.i = value;
  o.prefs.push_back(w);
}

inline app::Options screenshotRun(std::string scene, std::uint64_t seed, const std::filesystem::path& dir, double at,
                                  SavedInts ints = {}) {
  app::Options o;
  o.scene = std::move(scene);
  o.seed = seed;
  o.dataDir = dir / "data";
  o.screenshot = dir / "shot.png";
  o.screenshotAt = at;
  o.ads = false;  // no consent form or advert over the screen under test
  for (auto& [key, value] : ints) presetInt(o, key, value);
  return o;
}

}  // namespace test_support
