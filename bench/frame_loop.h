// Times the runtime's frames inside a benchmark loop: seconds per frame, measured around
// each step only, so set-up and baselines stay out of the figure.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/runtime.h"

namespace bench {

inline double secondsPerFrame(benchmark::State& state, engine::Runtime& rt, float dt = 1.0f / 60.0f) {
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    rt.step(dt);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  return frames ? total / static_cast<double>(frames) : 0.0;
}

}  // namespace bench
