// The autopilot's open station under a full load: fuel cars, shop customers and a vending
// machine's customers at work, played through the buttons. Reports game seconds per wall
// second of the headless loop (`game_s_per_wall_s`; 1.0 is real time) against the same
// station left alone with the pole off (`ratio_to_idle`), and the share of the timed game
// seconds each of the three was at work in (`*_at_work`): a run where one never was is an
// error, not a figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autopilot/autopilot.h"
#include "app/core/session.h"
#include "engine/store/prefs_store.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_manager.h"
#include "game/shop/customer_handler.h"
#include "game/vending/vending_customer.h"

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

// Game seconds (iterations) in which each of the station's visitors was at work.
struct AtWork {
  int seconds = 0, cars = 0, customers = 0, vending = 0;

  void look(const engine::Runtime& rt) {
    ++seconds;
    bool car = false, vendingCustomer = false;
    for (const CarManager* c : rt.findObjectsOfType<CarManager>(false)) car = car || !c->CountedOut();
    for (const VendingCustomer* v : rt.findObjectsOfType<VendingCustomer>(false))
      vendingCustomer = vendingCustomer || v->usingMachine();
    cars += car;
    customers += !rt.findObjectsOfType<CustomerHandler>(false).empty();
    vending += vendingCustomer;
  }
};

// Plays one game second a benchmark iteration and reports the rate; looks at who is at work
// once a second, outside the timing.
double play(benchmark::State& state, app::Session& s, AtWork* atWork = nullptr) {
  double wall = 0, game = 0;
  for (auto _ : state) {
    const double t0 = now();
    for (int i = 0; i < 60; ++i) {
      s.frame(kFrame);
      s.account();
    }
    wall += now() - t0;
    game += 60 * kFrame;
    if (atWork) atWork->look(s.runtime());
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
  AtWork atWork;
  const double rate = play(state, *s, &atWork);
  const app::autopilot::Tally& t = pilot.tally();
  state.counters["ratio_to_idle"] = g_idleRate > 0 ? rate / g_idleRate : 0;
  state.counters["cars_at_work"] = static_cast<double>(atWork.cars) / atWork.seconds;
  state.counters["customers_at_work"] = static_cast<double>(atWork.customers) / atWork.seconds;
  state.counters["vending_at_work"] = static_cast<double>(atWork.vending) / atWork.seconds;
  state.counters["cars_served"] = t.carsServed;
  state.counters["customers_served"] = t.customersServed;
  state.counters["vending_purchases"] = t.vendingPurchases;
  state.counters["invariants_broken"] = t.invariantsBroken;
  if (atWork.cars == 0 || atWork.customers == 0 || atWork.vending == 0)
    state.SkipWithError("cars, shop customers or vending customers were not at work in the timed part");
  else if (t.invariantsBroken > 0)
    state.SkipWithError("an invariant broke");
}
// Two game minutes timed: long enough for each visitor kind to come and go.
BENCHMARK(BM_AutopilotOpenStation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
