// The gas truck of one order: it drives to the station tank, halts for a player in its
// way, waits at the tank until the refill is done, then drives off and is removed at the
// end of its road. The space ahead of its nose is a sensor of its own.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

class GasTruckManager : public engine::Component {
  GS_COMPONENT(GasTruckManager)
 public:
  static constexpr float kLeaveDelay = 2.0f;

  bool Reach = false;            // arrived at the tank; arrival is handled once
  bool GasFillingStart = false;  // standing for the refill; the player cannot release it
  engine::Handle<engine::AudioSource> AD;

  void Start() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The tap was turned: the tank fills.
  void StartFilling();
  // Two seconds after the refill: off down the road.
  void FillComplete();

 private:
  void halt();
  void drive();
  void engineSound(bool on);
  bool removed_ = false;
};

// On the truck's sensor: a player in front of the nose halts the truck, and stepping away
// lets it go on. Only the player counts here; the stops are met by the truck's own hull.
class GasTruckSensor : public engine::Component {
  GS_COMPONENT(GasTruckSensor)
 public:
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  GasTruckManager* truck();
};
