// Cost of advancing 10,000 endless ping-pong scale tweens in one frame, against a plain
// loop that eases and lerps the same count of vectors. Read `ratio_to_lerp`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/frame_loop.h"
#include "engine/core/engine.h"
#include "kits/tween/tween.h"

namespace {

constexpr int kTweens = 10'000;

double lerpSeconds(int count) {
  std::vector<engine::Vec3> out(static_cast<size_t>(count));
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    float p = tween::Evaluate(tween::Ease::OutQuad, static_cast<float>(i % 100) / 100.0f);
    out[static_cast<size_t>(i)] = engine::Lerp(engine::Vec3::one(), engine::Vec3{0.9f, 0.9f, 0.9f}, p);
  }
  benchmark::DoNotOptimize(out.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_AdvancePingPongTweens(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kTweens; ++i)
    tween::Scale(engine::GameObject::Create("h"), 0.9f, 0.4f).setLoopPingPong();
  rt.step(1.0f / 60.0f);
  double perTween = bench::secondsPerFrame(state, rt) / kTweens;
  double perLerp = lerpSeconds(kTweens * 20) / (kTweens * 20);
  state.counters["ns_per_tween"] = perTween * 1e9;
  state.counters["ratio_to_lerp"] = perTween / perLerp;
}
BENCHMARK(BM_AdvancePingPongTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
