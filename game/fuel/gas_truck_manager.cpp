// The truck's contacts, its wait at the tank and its departure.
#include "game/fuel/gas_truck_manager.h"

#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"
#include "game/core/hooks.h"
#include "game/core/hud/station_links.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/fuel_links.h"
#include "game/fuel/gas_station_manager.h"
#include "game/fuel/path_handler.h"
#include "kits/vehicle/vehicle_ai.h"

using namespace engine;

// Runs a delivery truck by its contacts: it follows its waypoints, halts for the player or at the
// tank, and is destroyed at the end of its road. Arrival sets GasFillingStart, which holds the
// truck there until StartFilling has run the station's refill and Update sees GasFillingComplete;
// FillComplete then sends it off. The sensor passes player contacts into the same two trigger
// handlers.
GS_METHODS(GasTruckManager, {"StartFilling", &GasTruckManager::StartFilling},
           {"FillComplete", &GasTruckManager::FillComplete})
GS_NO_METHODS(GasTruckSensor)

namespace {
constexpr int kFreedButton = 4;  // the computer button the leaving truck frees
}  // namespace

void GasTruckManager::Start() {
  AD = GetComponent<AudioSource>();
  engineSound(true);
}

// Standing still is a chase without a target; drive() undoes it by going back to the waypoints.
void GasTruckManager::halt() {
  if (auto* ai = GetComponent<kits::VehicleAI>()) {
    ai->mode = kits::VehicleAI::Mode::Chase;
    ai->chaseTarget = nullptr;
  }
}

void GasTruckManager::drive() {
  if (auto* ai = GetComponent<kits::VehicleAI>()) ai->mode = kits::VehicleAI::Mode::FollowWaypoints;
}

// The engine is one of the game's effects: with effects off it stays silent.
void GasTruckManager::engineSound(bool on) {
  if (!AD) return;
  SoundManager* sound = SoundManager::Instance();
  AD->setEnabled(on && (!sound || sound->EffectsEnabled()));
}

void GasTruckManager::OnTriggerStay(Collider& other) {
  // Once the end of the road is reached, further contacts are ignored, so the button is freed only
  // once.
  if (removed_) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    halt();
    engineSound(false);
  } else if (o.CompareTag("GasStation") && !Reach) {
    // Stay contacts repeat while the truck is in the zone. The flag runs the arrival steps once
    // and stays set, so the tank does not halt the truck again as it leaves.
    Reach = true;
    halt();
    // The computer stops showing the truck's distance.
    Hooks::Run("HideGasTruckDistance");
    GasStationManager* gsm = GasStationManager::instance.get();
    if (gsm && gsm->TapCollider) gsm->TapCollider->SetActive(true);
    FuelLinks::SetTaskText("GasTruck Has Arrive Go And Open Tap To re-Fill Gas");
    if (PathHandler::Instnace) PathHandler::Instnace->ShowPath(StationLinks::Tap());
    GasFillingStart = true;
    if (gsm && gsm->Pipe) gsm->Pipe->SetActive(true);
    engineSound(false);
  } else if (o.CompareTag("EndPos")) {
    removed_ = true;
    Destroy(&gameObject());
    StationLinks::SetOrderClickable(kFreedButton, true);
  }
}

void GasTruckManager::OnTriggerExit(Collider& other) {
  // A player stepping away must not restart a truck that is standing for its refill.
  if (removed_ || GasFillingStart || !other.gameObject().CompareTag("Player")) return;
  drive();
  engineSound(true);
}

void GasTruckManager::Update() {
  GasStationManager* gsm = GasStationManager::instance.get();
  // Only the truck standing at the tank takes the end of the refill: one still driving
  // off from the last delivery must not.
  if (!gsm || !gsm->GasFillingComplete || !GasFillingStart) return;
  Invoke("FillComplete", kLeaveDelay);
  // Cleared at once, because GasFillingStart stays true through the delay and the next frame would
  // schedule a second departure.
  gsm->GasFillingComplete = false;
}

void GasTruckManager::StartFilling() {
  FuelLinks::SetTaskText("");
  if (GasStationManager* gsm = GasStationManager::instance.get()) gsm->GasFill();
}

void GasTruckManager::FillComplete() {
  drive();
  engineSound(true);
  if (GasStationManager* gsm = GasStationManager::instance.get()) {
    if (gsm->GasFilling) gsm->GasFilling->fillAmount = 0;
    // The station eases the gauge towards fill / 15, so a fill left at 15 would pull it back to
    // full.
    gsm->fill = 0;
  }
  GasFillingStart = false;
}

// --- Sensor ---------------------------------------------------------------------------

GasTruckManager* GasTruckSensor::truck() { return gameObject().GetComponentInParent<GasTruckManager>(); }

void GasTruckSensor::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GasTruckManager* t = truck()) t->OnTriggerStay(other);
}

void GasTruckSensor::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (GasTruckManager* t = truck()) t->OnTriggerExit(other);
}
