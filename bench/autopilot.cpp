// The autopilot's open station under a full load: fuel cars, shop customers and a vending
// machine's customers at work, played through the buttons. Reports game seconds per wall
// second of the headless loop (`game_s_per_wall_s`; 1.0 is real time) against the same
// station left alone with the pole off (`ratio_to_idle`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autopilot/autopilot.h"
#include "app/core/session.h"
#include "engine/store/prefs_store.h"
#include "game/frontend/sound/sound_manager.h"

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

constexpr float kFrame = 1.0f / 60.0f;
double g_idleRate = 0;

void pref(app::Options& o, const char* key, int value) {
  app::PrefWrite w;
  w.kind = app::PrefWrite::Kind::Int;
  w.key = key;
  w.i = value;
  o.prefs.push_back(w);
}

// A station past its task chain with coins for a vending machine, stock and a full tank.
std::unique_ptr<app::Session> openStation(bool open) {
  // Each benchmark plays a run of its own; the sound manager lives for one run.
  SoundManager::ResetForNewRun();
  app::Options o;
  o.headless = true;
  o.scene = "DeserScene";
  o.seed = 7;
  o.ads = false;
  for (const char* k : {"FirstAnimation", "BasketOrder", "FirstTask", "BarCodeOrder", "SecondTask", "thirdTask",
                        "AllTask", "firsttimepole"})
    pref(o, k, 1);
  pref(o, "Handle", open ? 1 : 0);
  pref(o, "Coins", 2000);
  pref(o, "shopstock", 10);
  pref(o, "currentstock", 5);
  pref(o, "petrol", 100);
  auto started = app::Session::start(o, engine::PrefsStore::inMemory());
  return std::move(started.session);
}

// Plays one game second a benchmark iteration and reports the rate.
double play(benchmark::State& state, app::Session& s) {
  double wall = 0, game = 0;
  for (auto _ : state) {
    const double t0 = now();
    for (int i = 0; i < 60; ++i) {
      s.frame(kFrame);
      s.account();
    }
    wall += now() - t0;
    game += 60 * kFrame;
  }
  const double rate = wall > 0 ? game / wall : 0;
  state.counters["game_s_per_wall_s"] = rate;
  return rate;
}

void BM_IdleStation(benchmark::State& state) {
  auto s = openStation(false);
  if (!s) return state.SkipWithError("the station did not start");
  for (int i = 0; i < 60 * 10; ++i) s->frame(kFrame);
  g_idleRate = play(state, *s);
}
BENCHMARK(BM_IdleStation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutopilotOpenStation(benchmark::State& state) {
  auto s = openStation(true);
  if (!s) return state.SkipWithError("the station did not start");
  app::autopilot::Autopilot pilot(s->runtime());
  // Long enough for cars, customers and the vending machine's first customers to come.
  for (int i = 0; i < 60 * 150; ++i) {
    s->frame(kFrame);
    s->account();
  }
  const double rate = play(state, *s);
  state.counters["ratio_to_idle"] = g_idleRate > 0 ? rate / g_idleRate : 0;
  state.counters["cars_served"] = pilot.tally().carsServed;
  state.counters["customers_served"] = pilot.tally().customersServed;
  state.counters["vending_bought"] = pilot.tally().vendingBought;
  state.counters["invariants_broken"] = pilot.tally().invariantsBroken;
}
BENCHMARK(BM_AutopilotOpenStation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
