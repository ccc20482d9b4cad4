// The shop customer spawner: while the station is open and clean, creates a customer from a
// random template at a random spawn point, at most three alive and at least a minute apart;
// a full shop is polled every second. A dirty station or the pole switched off ends it until
// one of its starters runs it again.
#pragma once

#include <vector>

#include "engine/core/engine.h"

class CustomerSpawnHandler : public engine::Component {
  GS_COMPONENT(CustomerSpawnHandler)
 public:
  static inline engine::Handle<CustomerSpawnHandler> instance;

  static constexpr int kMaxCustomers = 3;
  static constexpr double kSpawnGapSeconds = 60.0;
  static constexpr double kPollSeconds = 1.0;
  static constexpr int kTrashLimit = 9;  // above this the shop draws nobody

  std::vector<engine::ObjectTemplate> Customers;
  std::vector<engine::Handle<engine::Transform>> Pos;
  int ActiveCustomers = 0;
  bool spawn = true;  // closed for the minute after each creation

  void Awake() override;

  // One pass of the spawning routine; each pass ends by starting a fresh one, or ends the
  // spawning. Copies started while one runs die out on the `spawn` gate.
  engine::Routine SpawnCustomers();
  // The same, bindable to a button.
  void SpawnCustomer();

  // The customer made by the latest creation; how many times the starters ran the routine
  // and how many passes ran in all (tests, scripted play).
  engine::GameObject* lastSpawned() const { return last_.get(); }
  int starts() const { return starts_; }
  int passesStarted() const { return passes_; }

 private:
  engine::GameObject* create();

  engine::Handle<engine::GameObject> last_;
  int starts_ = 0;
  int passes_ = 0;
  bool warnedEmpty_ = false;
};
