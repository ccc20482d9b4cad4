// The spawn loop. A pass spawns a fuel car, or else a wash car, when the gate and the pole
// allow it and no car of that kind is alive; otherwise it polls again a second later.
#include "game/fuel/car_spawn_handler.h"

#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/fuel/car_manager.h"

using namespace engine;
namespace K = PrefConstaint;

GS_METHODS(CarSpawnHandler, {"SpawnCar", &CarSpawnHandler::SpawnCar})

void CarSpawnHandler::Awake() { instance_field::LastOneWins(instance, this); }

void CarSpawnHandler::SpawnCar() { StartCoroutine(SpawnCars()); }

Routine CarSpawnHandler::SpawnCars() {
  ++loops_;
  for (;;) {
    // "Handle" is read on every pass, so the pole stops new arrivals at once.
    const bool open = Prefs::GetInt(K::PoleHandle) == 1 && Spawn;
    GameObject* car = nullptr;
    int* counter = nullptr;
    if (ActiveCars <= 0 && open) {
      car = spawnFrom(Cars);
      counter = &ActiveCars;
    } else if (ActiveWashCars <= 0 && open && Prefs::GetInt(K::WaterModeUnlock) == 1) {
      car = spawnFrom(WashCars);
      counter = &ActiveWashCars;
    }
    if (!car) {
      co_await wait(kPollSeconds);
      continue;
    }
    Spawn = false;
    *counter += 1;
    co_await wait(kSpawnGapSeconds);
    Spawn = true;
  }
}

GameObject* CarSpawnHandler::spawnFrom(const std::vector<ObjectTemplate>& templates) {
  if (templates.empty()) {
    if (!warnedEmpty_) Log::Warning("CarSpawnHandler has no car templates of this kind; nothing spawned.");
    warnedEmpty_ = true;
    return nullptr;
  }
  const int pick = Random::Range(0, static_cast<int>(templates.size()));
  const Vec3 at = Pos ? Pos->position() : transform().position();
  const Quat turn = Pos ? Pos->rotation() : transform().rotation();
  GameObject* car = Instantiate(templates[static_cast<size_t>(pick)], at, turn);
  if (!car) return nullptr;
  if (auto* visit = car->GetComponent<CarManager>()) visit->setEnabled(true);
  last_ = car;
  return car;
}
