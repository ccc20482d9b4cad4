// The driver's states. Standing beside the car it is a body of its own, so the player can
// bump into it; seated it rides with the car.
#include "game/fuel/car_in_out.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/singleton.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/gas_station_manager.h"
#include "kits/tween/tween.h"
#include "kits/vehicle/vehicle_ai.h"

using namespace engine;

GS_METHODS(CarInOut, {"CarOut", &CarInOut::CarOut}, {"CarIn", &CarInOut::CarIn}, {"CarInn", &CarInOut::CarInn},
           {"Idle", &CarInOut::Idle}, {"Drive", &CarInOut::Drive}, {"CarDoorOpen", &CarInOut::CarDoorOpen},
           {"CarDoorClose", &CarInOut::CarDoorClose})

void CarInOut::Awake() { instance_field::LastOneWins(Instance, this); }

void CarInOut::Start() { Anim = GetComponent<Animator>(); }

Animator* CarInOut::anim() {
  if (!Anim) Anim = GetComponent<Animator>();
  return Anim.get();
}

void CarInOut::CarOut() {
  if (Animator* a = anim()) a->SetBool("CarOut", true);
}

void CarInOut::Idle() {
  Animator* a = anim();
  if (a) {
    a->SetBool("CarOut", false);
    a->SetBool("Idle", true);
  }
  // Called back in before it stood (a car that gives up at once): it stays part of the car.
  if (a && a->GetBool("CarIn")) return;
  if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->setEnabled(true);
  if (!GetComponent<Rigidbody>()) {
    auto* body = gameObject().AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    // It stands where the door left it; without gravity a forecourt with no solid ground
    // under the door cannot swallow it.
    body->useGravity = false;
    body->drag = 5.0f;
  }
  tween::Rotate(&gameObject(), {0, -90, 0}, 0.1f);
}

void CarInOut::getIn() {
  if (Animator* a = anim()) {
    a->SetBool("Idle", false);
    a->SetBool("CarIn", true);
  }
  if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->setEnabled(false);
  if (auto* body = GetComponent<Rigidbody>()) Destroy(body);
}

void CarInOut::CarIn() {
  getIn();
  if (GasStationManager::instance) GasStationManager::instance->CarGo = true;
}

void CarInOut::CarInn() { getIn(); }

void CarInOut::Drive() {
  DealDone = true;
  if (Animator* a = anim()) {
    a->SetBool("CarIn", false);
    a->SetBool("Drive", true);
  }
  Transform* car = transform().parent();
  if (car) {
    if (auto* ai = car->gameObject().GetComponent<kits::VehicleAI>()) ai->mode = kits::VehicleAI::Mode::FollowWaypoints;
    if (auto* visit = car->gameObject().GetComponent<CarManager>()) visit->DrivingOff();
  }
  if (!DrivePos) return;
  // The seat moves with the car, so the driver goes to it in the car's own space.
  const Vec3 seat = car ? car->InverseTransformPoint(DrivePos->position()) : DrivePos->position();
  const Quat seatTurn = car ? car->rotation().inverse() * DrivePos->rotation() : DrivePos->rotation();
  tween::MoveLocal(&gameObject(), seat, 0.1f);
  tween::RotateLocalTo(&gameObject(), seatTurn, 0.1f);
}

void CarInOut::CarDoorOpen() {
  if (CarDoor) tween::RotateLocal(CarDoor.get(), {0, kDoorOpenAngle, 0}, 0.5f);
}

void CarInOut::CarDoorClose() {
  if (CarDoor) tween::RotateLocal(CarDoor.get(), {0, 0, 0}, 0.5f);
}
