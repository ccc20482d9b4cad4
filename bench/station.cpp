// The headless open station (task chain done, pole on, cars, shop and vending customers
// coming, trash at its cap) in game seconds per wall second, beside the same figure for an
// empty scene stepped at the same frame rate. Read `game_s_per_wall_s` and `ratio_to_empty`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/core/session.h"
#include "bench/open_station.h"
#include "engine/store/prefs_store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Each measured run plays this much game time, after a warm-up that lets the first cars
// and customers arrive.
constexpr double kWarmUpSeconds = 120;
constexpr double kRunSeconds = 60;

double g_emptyRate = 0;

// Game seconds per wall second over `seconds` of play.
double rate(app::Session& s, double seconds) {
  const int frames = static_cast<int>(seconds / kFrame);
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    s.frame(kFrame);
    s.account();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return frames * static_cast<double>(kFrame) / wall;
}

double run(benchmark::State& state, const app::Options& o, double warmUp) {
  auto started = app::Session::start(o, engine::PrefsStore::inMemory());
  if (!started.session) {
    state.SkipWithError(started.error.c_str());
    return 0;
  }
  rate(*started.session, warmUp);
  double sum = 0;
  long runs = 0;
  for (auto _ : state) {
    sum += rate(*started.session, kRunSeconds);
    ++runs;
  }
  started.session->shutdown();
  return runs ? sum / static_cast<double>(runs) : 0;
}

void BM_EmptyScene(benchmark::State& state) {
  app::Options o;
  o.headless = true;
  o.scene = "Boot";
  o.seed = 1;
  g_emptyRate = run(state, o, 1);
  state.counters["game_s_per_wall_s"] = g_emptyRate;
}
BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenStation(benchmark::State& state) {
  double r = run(state, bench::openStation(true, {{"Trash", 9}, {"shopstock", 10}, {"petrol", 100}}), kWarmUpSeconds);
  state.counters["game_s_per_wall_s"] = r;
  if (g_emptyRate > 0) state.counters["ratio_to_empty"] = g_emptyRate / r;
}
BENCHMARK(BM_OpenStation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
