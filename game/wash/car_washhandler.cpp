// Every frame with the water on: the first ray finds the wash car and, on a car that still
// waits, stops its countdown and completes the wash once the progress is at 92 percent; the
// second ray washes off the door panels it meets, each worth 0.3 of the progress.
#include "game/wash/car_washhandler.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/car_visit_links.h"
#include "game/core/station_stats.h"
#include "game/core/hooks.h"
#include "game/core/hud/station_links.h"
#include "game/core/hud/uihandler.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"

using namespace engine;
namespace K = PrefConstaint;

GS_METHODS(CarWashhandler, {"WashBtnDown", &CarWashhandler::WashBtnDown},
           {"WashButtonUp", &CarWashhandler::WashButtonUp})

void CarWashhandler::Awake() {
  instance_field::FirstOneWins(instance, this);
  if (instance.get() != this) return;
  Hooks::Bind(
      CarVisitLinks::kResetWashProgress,
      [] {
        if (CarWashhandler* w = instance.get())
          if (w->FillImg) w->FillImg->fillAmount = 0;
      },
      this);
}

void CarWashhandler::Start() {
  Wash = false;
  if (WaterParicel) WaterParicel->SetActive(false);
}

void CarWashhandler::WashBtnDown() {
  if (Wash) {
    Wash = false;
    if (WaterParicel) WaterParicel->SetActive(false);
    Sfx::Stop(&AudioClipsSource::Water);
    setButton(false);
  } else {
    Wash = true;
    if (WaterParicel) WaterParicel->SetActive(true);
    Sfx::Play(&AudioClipsSource::Water);
    setButton(true);
  }
}

void CarWashhandler::WashButtonUp() {}

void CarWashhandler::setButton(bool on) {
  if (!WaterButton) return;
  if (auto* img = WaterButton->GetComponent<ui::Image>()) img->overrideSprite = on ? On : Off;
  if (WaterButton->transform().childCount() > 0)
    if (auto* label = WaterButton->transform().GetChild(0)->gameObject().GetComponent<ui::Text>())
      label->text = on ? "ON" : "OFF";
}

void CarWashhandler::Update() {
  if (!Wash) return;
  // A gun put back on its tank with the water still on: the water goes off with it, or it
  // would run on unseen (and the jet's rays with it) until the next time the gun is taken.
  if (!StationLinks::WaterGunInHand() && WaterParicel && !WaterParicel->activeInHierarchy()) {
    WashBtnDown();
    return;
  }
  if (!RayCastPos) return;
  sprayCar();
  if (Wash) sprayDoors();
}

void CarWashhandler::sprayCar() {
  const Vec3 origin = RayCastPos->position(), dir = RayCastPos->forward();
  RaycastHit hit;
  if (!Physics::Raycast(origin, dir, kRayLength, Physics::DefaultRaycastLayers, hit)) return;
  GameObject* car = hit.gameObject();
  if (!car || !car->CompareTag("Car")) return;
  std::optional<CarVisitLinks::CarState> state = CarVisitLinks::State(*car);
  if (!state || !state->WashingCar) return;
  WashCar = car;
  // A car that gave up is on its way out; the jet no longer serves it.
  if (state->TimeToWait <= 0) return;
  if (UIHANDLER* ui = UIHANDLER::instance.get())
    if (ui->WashCarWaitingImg) ui->WashCarWaitingImg->SetActive(false);
  CarVisitLinks::StartService(*car);
  if (FillImg && FillImg->fillAmount >= kDoneAt) finishWash(*car);
}

void CarWashhandler::finishWash(GameObject& car) {
  FillImg->fillAmount = 0;
  WashBtnDown();
  StationLinks::PutWaterGunBack();
  CarVisitLinks::FinishWash(car);
  Prefs::SetInt(K::Rp, Prefs::GetInt(K::Rp) + kPayRp);
  Prefs::SetInt(K::Total_Coins, Prefs::GetInt(K::Total_Coins) + kPayCoins);
  StationStats::Earned(CoinSource::Wash, kPayCoins);
  Sfx::Play(&AudioClipsSource::LevelSuccessClip);
}

void CarWashhandler::sprayDoors() {
  RaycastHit hit;
  if (!Physics::Raycast(RayCastPos->position(), RayCastPos->forward(), kRayLength, layer, hit)) return;
  HitObject = hit.gameObject();
  for (const char* tag : {"RightDoor", "LeftDoor"}) {
    GameObject* door = HitObject.get();
    if (!door || !door->CompareTag(tag)) continue;
    door->setTag("Untagged");
    door->SetActive(false);
    raiseFill(kDoorBonus);
    // Its partner (the panel's other half) goes with it.
    if (GameObject* other = GameObject::FindWithTag(tag)) other->SetActive(false);
  }
}

void CarWashhandler::raiseFill(float by) {
  if (FillImg) FillImg->fillAmount = std::min(1.0f, std::clamp(FillImg->fillAmount, 0.0f, 1.0f) + by);
}
