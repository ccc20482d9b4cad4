// The autopilot's invariants.
#include "app/autopilot/invariants.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/station/trash_spawn_handler.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/shop/customer_handler.h"
#include "game/shop/customer_spawn_handler.h"

namespace app::autopilot {

namespace K = PrefConstaint;
using engine::Prefs;

namespace {

// Counts only objects active in the hierarchy, so one switched off, itself or through a parent, is
// not in the scene for these checks.
template <class C>
int liveCount(const engine::Runtime& rt) {
  int n = 0;
  for (C* c : rt.findObjectsOfType<C>(false))
    if (c->gameObject().activeInHierarchy()) ++n;
  return n;
}

}  // namespace

// The rule's text is the key that keeps a break from being reported each frame, so it must stay
// constant; changing numbers belong in the state. Only the first break's frame and state are kept.
void Invariants::broken(const std::string& rule, long long frame, const std::string& state) {
  if (std::find(brokenRules_.begin(), brokenRules_.end(), rule) != brokenRules_.end()) return;
  brokenRules_.push_back(rule);
  char at[64];
  std::snprintf(at, sizeof at, "frame %lld, %.2f s: ", frame, static_cast<double>(engine::Time::time()));
  breaks_.push_back(std::string(at) + rule + " (" + state + ")");
}

void Invariants::checkCounters(const engine::Runtime& rt, long long frame) {
  if (rt.activeSceneName() != "DeserScene") return;
  // A reward paid after the HUD's Update is in range once the HUD's next Update has run:
  // out of range at two frame starts in a row means a HUD frame left it so.
  const int coins = Prefs::GetInt(K::Total_Coins);
  const int rp = Prefs::GetInt(K::Rp);
  const std::string counters = "Coins " + std::to_string(coins) + ", rp " + std::to_string(rp);
  // Coins have no upper limit here, while rp must stay below 100: 99 is in range and 100 is out.
  const bool coinsOut = coins < 0, rpOut = rp < 0 || rp > 99;
  if (coinsOut && coinsOut_) broken("coins below 0 after the HUD's frame", frame, counters);
  if (rpOut && rpOut_) broken("rp outside 0..99 after the HUD's frame", frame, counters);
  // Kept for the next frame start. Coins at -5 on one start and 20 on the next report nothing; -5
  // on both reports on the second.
  coinsOut_ = coinsOut;
  rpOut_ = rpOut;
}

void Invariants::checkFrame(const engine::Runtime& rt, long long frame) {
  if (rt.activeSceneName() != "DeserScene") return;
  // Counts the station's frames only, not single rules, so a run that never leaves the menus ends
  // with 0 checks.
  ++checks_;
  const int coins = Prefs::GetInt(K::Total_Coins);
  const int rp = Prefs::GetInt(K::Rp);
  const int stock = Prefs::GetInt(K::Shop_stock);
  const int onShelf = Prefs::GetInt(K::Current_Shop_Stock);
  const int petrol = Prefs::GetInt(K::Petrol_Quantity);
  // Every counter goes into the message, whichever is out of range, so the report shows the whole
  // state at that moment.
  const std::string counters = "Coins " + std::to_string(coins) + ", rp " + std::to_string(rp) + ", shopstock " +
                               std::to_string(stock) + ", currentstock " + std::to_string(onShelf) + ", petrol " +
                               std::to_string(petrol);
  if (stock < 0 || stock > 10) broken("stock outside 0..10", frame, counters);
  if (petrol < 0 || petrol > 100) broken("petrol outside 0..100", frame, counters);

  const double now = engine::Time::time();
  const int customers = liveCount<CustomerHandler>(rt);
  if (customers > CustomerSpawnHandler::kMaxCustomers)
    broken("more than 3 shop customers", frame, std::to_string(customers) + " in the scene");
  // Without a spawner there is no count to compare with, and only the fixed limit above applies.
  if (const CustomerSpawnHandler* s = CustomerSpawnHandler::instance.get()) {
    if (customers != s->ActiveCustomers) {
      // The first frame of disagreement starts the clock, and -1 means the counts agree. Off since
      // 10.0 s, they break the rule only after 12.0 s; one frame of agreement in between starts
      // the wait afresh.
      if (customersOffSince_ < 0) customersOffSince_ = now;
      if (now - customersOffSince_ > kSettleSeconds)
        broken("shop customers in the scene differ from the spawner's count", frame,
               std::to_string(customers) + " in the scene, " + std::to_string(s->ActiveCustomers) + " counted");
    } else {
      customersOffSince_ = -1;
    }
  }
  // A washed car drives off out of the count; it must be gone within its time.
  int cars = 0;
  // Rebuilt each frame from the cars still present, so a car that has gone drops out, and a new
  // one at the same address does not inherit its time.
  std::map<const void*, double> leaving;
  for (const CarManager* c : rt.findObjectsOfType<CarManager>(false)) {
    if (!c->gameObject().activeInHierarchy()) continue;
    // A car still in the spawner's count is compared with that count below; one counted out is
    // timed instead, so each active car falls under just one of the two rules.
    if (!c->CountedOut()) {
      ++cars;
      continue;
    }
    auto seen = leavingSince_.find(&c->gameObject());
    const double since = seen == leavingSince_.end() ? now : seen->second;
    leaving[&c->gameObject()] = since;
    // The car has its full driving-off time plus the 2 seconds of settling, measured from the
    // first frame it was seen counted out.
    if (now - since > CarManager::kWashedCarSeconds + kSettleSeconds)
      broken("a washed car left in the scene past its time", frame,
             std::to_string(now - since) + " s since it was counted out");
  }
  leavingSince_ = std::move(leaving);
  if (const CarSpawnHandler* s = CarSpawnHandler::instance.get()) {
    // The scan above takes fuel and wash cars alike, so both of the spawner's counts are added
    // before comparing.
    const int counted = s->ActiveCars + s->ActiveWashCars;
    if (cars != counted) {
      if (carsOffSince_ < 0) carsOffSince_ = now;
      if (now - carsOffSince_ > kSettleSeconds)
        broken("cars in the scene differ from the spawner's count", frame,
               std::to_string(cars) + " in the scene, " + std::to_string(counted) + " counted");
    } else {
      carsOffSince_ = -1;
    }
  }
  // The station never holds more loose pieces than its limit. A picked piece flies into the
  // basket with its collider off and is gone when it lands; meanwhile the next may spawn.
  int pieces = 0, flying = 0;
  std::map<const void*, double> inFlight;
  for (const engine::GameObject* go : rt.objects()) {
    if (go->tag() != "Trash" || !go->activeInHierarchy()) continue;
    const auto* collider = go->GetComponent<engine::Collider>();
    // A piece without a collider counts as lying on the ground; only a disabled collider marks one
    // in flight.
    if (!collider || collider->enabled()) {
      ++pieces;
      continue;
    }
    ++flying;
    auto seen = flyingSince_.find(go);
    // A piece keeps the time it was first seen in flight, and has 2 seconds from then to land.
    const double since = seen == flyingSince_.end() ? now : seen->second;
    inFlight[go] = since;
    if (now - since > kSettleSeconds)
      broken("a picked piece of trash that never reached the basket", frame,
             std::to_string(now - since) + " s in flight, " + std::to_string(pieces) + " pieces on the ground");
  }
  flyingSince_ = std::move(inFlight);
  // One piece above the limit is tolerated, and those in flight are left out of the count, so the
  // rule breaks from kFullTrash + 2 on the ground.
  if (pieces > TrashSpawnHandler::kFullTrash + 1)
    broken("more trash pieces than the station's limit", frame,
           std::to_string(pieces) + " pieces, " + std::to_string(flying) + " in flight");
}

// Unlike the other checks this one runs in every scene, menus included.
void Invariants::checkRoutines(const engine::Runtime& rt, long long frame) {
  // A gone owner's routine is dropped when routines next run; one still listed a frame
  // later was left running.
  const int dead = rt.routinesOfDestroyedOwners();
  if (dead > 0 && lastDeadOwners_ > 0)
    broken("a routine left running for a destroyed object", frame, std::to_string(dead) + " routines");
  // Must follow the test, which needs the previous frame's count: 0, 2, 0 passes, while 0, 2, 2
  // breaks the rule on the third frame.
  lastDeadOwners_ = dead;
}

}  // namespace app::autopilot
