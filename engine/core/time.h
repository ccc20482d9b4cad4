// Game time and real time. Clocks count whole microseconds so that waits fire on the
// frame they are due, never one step late from float drift.
#pragma once

#include <cstdint>

namespace engine {

using Micros = std::int64_t;

inline Micros toMicros(double seconds) {
  return static_cast<Micros>(seconds * 1'000'000.0 + (seconds >= 0 ? 0.5 : -0.5));
}
inline double toSeconds(Micros us) { return static_cast<double>(us) / 1'000'000.0; }

struct Clock {
  Micros gameNow = 0;  // scaled
  Micros realNow = 0;  // unscaled
  Micros frameDelta = 0;
  Micros unscaledFrameDelta = 0;
  Micros fixedStep = 20'000;
  Micros fixedAccumulator = 0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;

  // Advances both clocks by one frame of `realDelta` real time.
  void advance(Micros realDelta) {
    unscaledFrameDelta = realDelta;
    frameDelta = timeScale == 1.0f ? realDelta : toMicros(toSeconds(realDelta) * timeScale);
    if (frameDelta < 0) frameDelta = 0;
    realNow += realDelta;
    gameNow += frameDelta;
    fixedAccumulator += frameDelta;
    ++frameCount;
  }
};

// Read access for game code; set timeScale through here too.
class Time {
 public:
  static float deltaTime();          // scaled frame delta (the fixed step inside FixedUpdate)
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();               // game seconds since the runtime started
  static float unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static Micros nowMicros();
  static Micros realNowMicros();
};

}  // namespace engine
