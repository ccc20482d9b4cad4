// The front sensor hands the contacts that halt a car to the car's visit.
#include "game/fuel/car_sensor.h"

#include "engine/physics/collider.h"
#include "game/fuel/car_manager.h"

// Forwards trigger contacts tagged "Car" or "Player" to the CarManager on the parent object, which
// counts them together with the contacts of the car's own hull.
GS_NO_METHODS(CarSensor)

CarManager* CarSensor::visit() {
  engine::Transform* car = transform().parent();
  if (!car) return nullptr;
  auto* v = car->gameObject().GetComponent<CarManager>();
  // A disabled visit counts as none, so its car gets no contacts from here.
  return v && v->isActiveAndEnabled() ? v : nullptr;
}

bool CarSensor::halts(const engine::Collider& other) {
  return other.gameObject().CompareTag("Car") || other.gameObject().CompareTag("Player");
}

void CarSensor::OnTriggerEnter(engine::Collider& other) {
  if (!halts(other)) return;
  if (CarManager* v = visit()) v->OnTriggerEnter(other);
}

void CarSensor::OnTriggerExit(engine::Collider& other) {
  if (!halts(other)) return;
  if (CarManager* v = visit()) v->OnTriggerExit(other);
}
