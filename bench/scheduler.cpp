// Cost of resuming 10,000 waiting timed sequences in one frame, against a plain loop doing
// the same count of map look-ups. Read `ratio_to_map`: time per resume / time per look-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/frame_loop.h"
#include "engine/core/engine.h"

namespace {

constexpr int kRoutines = 10'000;

class Ticker : public engine::Component {
  GS_COMPONENT(Ticker)
 public:
  long ticks = 0;
  // The loop has no exit, so a started sequence is still waiting after any number of frames and
  // the count being resumed stays constant through the run.
  engine::Routine Loop() {
    for (;;) {
      co_await engine::nextFrame();
      ++ticks;
    }
  }
};
GS_NO_METHODS(Ticker)

double mapLookupSeconds(int count) {
  std::unordered_map<std::string, int> map;
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) {
    keys.push_back("key" + std::to_string(i));
    map[keys.back()] = i;
  }
  auto t0 = std::chrono::steady_clock::now();
  long sum = 0;
  // The mask needs a power-of-two key count: with 64 keys, i = 64 wraps to key 0 and i = 130 to
  // key 2. Every key was inserted above, so find never returns end().
  for (int i = 0; i < count; ++i) sum += map.find(keys[static_cast<size_t>(i) & 63])->second;
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ResumeWaitingSequences(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<Ticker*> tickers;
  // 100 objects with 100 sequences each make the 10,000 that the per-resume division relies on.
  for (int i = 0; i < kRoutines / 100; ++i) {
    auto* t = engine::GameObject::Create("t")->AddComponent<Ticker>();
    for (int j = 0; j < 100; ++j) t->StartCoroutine(t->Loop());
    tickers.push_back(t);
  }
  rt.step(1.0f / 60.0f);  // Start, first resumes
  // The whole step is divided, so the runtime's other per-frame work is counted in each resume.
  double perResume = bench::secondsPerFrame(state, rt) / kRoutines;
  // 200,000 look-ups in one timed span spread the cost of the two clock reads thin.
  double perLookup = mapLookupSeconds(kRoutines * 20) / (kRoutines * 20);
  state.counters["ns_per_resume"] = perResume * 1e9;
  state.counters["ratio_to_map"] = perResume / perLookup;
}
BENCHMARK(BM_ResumeWaitingSequences)->Unit(benchmark::kMicrosecond);

void BM_MapLookups10k(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) {
    keys.push_back("key" + std::to_string(i));
    map[keys.back()] = i;
  }
  for (auto _ : state) {
    long sum = 0;
    for (int i = 0; i < kRoutines; ++i) sum += map.find(keys[static_cast<size_t>(i) & 63])->second;
    // Without this use of sum the compiler could drop the look-ups.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MapLookups10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
