// The station tank's refill from the gas truck: the gauge, fifteen steps of half a second,
// and the booking of the delivery on the computer.
#include "game/fuel/gas_station_manager.h"
#include "game/core/hooks.h"

using namespace engine;

namespace {
void setActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
GameObject* gaugeDisplay(const Handle<ui::Image>& gauge) {
  Transform* parent = gauge ? gauge->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void GasStationManager::GasFill() {
  setActive(gaugeDisplay(GasFilling), true);
  if (GasFilling) GasFilling->fillAmount = 0;
  StartCoroutine(Filling());
  if (ad) ad->setEnabled(true);
}

Routine GasStationManager::Filling() {
  fill = 0;
  while (fill < kRefillSteps) {
    fill += 1;
    co_await wait(kRefillStepSeconds);
  }
  GasFillingComplete = true;
  Hooks::Run("PetrolOrderComplete");
  setActive(gaugeDisplay(GasFilling), false);
  setActive(Pipe.get(), false);
  if (ad) ad->setEnabled(false);
}

void GasStationManager::refillGauge() {
  if (!GasFilling) return;
  const float target = fill / static_cast<float>(kRefillSteps);
  GasFilling->fillAmount += (target - GasFilling->fillAmount) * mathf::Clamp01(2 * Time::deltaTime());
}
