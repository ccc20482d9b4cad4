// The space ahead of a car's nose: a trigger on a body of its own, so that only what it
// meets there (another car, the player) halts the car, while the stop zones and the end of
// the road are met by the car's own hull.
#pragma once

#include "engine/core/engine.h"

class CarManager;

class CarSensor : public engine::Component {
  GS_COMPONENT(CarSensor)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  CarManager* visit();
  static bool halts(const engine::Collider& other);
};
