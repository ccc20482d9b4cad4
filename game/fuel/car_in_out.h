// The driver inside every car: its animator takes it out, lets it stand beside the car,
// takes it back in and hands the car back to its route. Idle, Drive, CarDoorOpen and
// CarDoorClose are called by events in the driver's clips.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

class CarInOut : public engine::Component {
  GS_COMPONENT(CarInOut)
 public:
  static inline engine::Handle<CarInOut> Instance;  // the driver created last

  engine::Handle<engine::GameObject> CarDoor;
  engine::Handle<engine::Animator> Anim;
  engine::Handle<engine::Transform> DrivePos;  // the seated pose when the car drives off
  bool DealDone = false;

  static constexpr float kDoorOpenAngle = 60.0f;

  void Awake() override;
  void Start() override;

  // Called by the car visit.
  void CarOut();
  void CarIn();
  void CarInn();
  // Called by clip events.
  void Idle();
  void Drive();
  void CarDoorOpen();
  void CarDoorClose();

 private:
  engine::Animator* anim();
  void getIn();
};
