// Steps a runtime while something happens outside it (a local server answering): frames
// of 1/60 s with a short real pause between them, until `done` holds or `limitSeconds` of
// real time passed. The limit only stops a broken test from hanging; nothing is timed.
#pragma once

#include <chrono>
#include <thread>

#include "engine/core/runtime.h"

namespace testsupport {

template <class Done>
bool StepUntil(engine::Runtime& rt, Done done, double limitSeconds = 20, float frameSeconds = 1.0f / 60) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limitSeconds) return false;
    rt.step(frameSeconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
