// The car spawner: sends fuel cars, and wash cars once the wash is unlocked, onto the road
// while the station's pole is on; at most one of each kind alive and never two spawns
// within 40 seconds.
#pragma once

#include <vector>

#include "engine/core/engine.h"

class CarSpawnHandler : public engine::Component {
  GS_COMPONENT(CarSpawnHandler)
 public:
  static inline engine::Handle<CarSpawnHandler> instance;

  static constexpr double kSpawnGapSeconds = 40.0;
  static constexpr double kPollSeconds = 1.0;

  std::vector<engine::ObjectTemplate> Cars;
  std::vector<engine::ObjectTemplate> WashCars;
  engine::Handle<engine::Transform> Pos;  // where and how every new car is placed
  int ActiveCars = 0;
  int ActiveWashCars = 0;
  bool Spawn = true;  // closed for the 40 seconds after each spawn

  void Awake() override;

  // The spawn loop; the caller starts it on the spawner. Every start adds one more loop,
  // sharing the gate and the counters.
  engine::Routine SpawnCars();
  void SpawnCar();

  // The car made by the latest spawn, and how many loops were started (tests, scripted play).
  engine::GameObject* lastSpawned() const { return last_.get(); }
  int loopsStarted() const { return loops_; }

 private:
  // A copy of a random template at Pos with its car visit switched on; null for an empty list.
  engine::GameObject* spawnFrom(const std::vector<engine::ObjectTemplate>& templates);

  engine::Handle<engine::GameObject> last_;
  bool warnedEmpty_ = false;
  int loops_ = 0;
};
