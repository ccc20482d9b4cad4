// The car visit: reacts to the zones and colliders a customer car meets on its route. It
// halts behind other cars and for the player, runs the stop at the pump (fuel car) or the
// wash bay (wash car) with a countdown over the car and on the HUD, lets the driver out and
// back in, and removes the car at the end of the road.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class CarInOut;

class CarManager : public engine::Component {
  GS_COMPONENT(CarManager)
 public:
  engine::Handle<engine::GameObject> Driver;  // direct child carrying CarInOut
  float TimeToWait = 0;
  engine::Handle<engine::GameObject> CarPetrolFiller;  // its parent is the filler flap
  engine::Handle<engine::ui::Image> TimeFillImage;
  engine::Handle<engine::GameObject> TimerBG;
  bool Gasstationstop = false;
  bool isStopped = false;
  bool PlayerStopped = false;
  engine::Handle<engine::GameObject> pumpAnimation;  // a child carries the "PumpOut" animator
  engine::Handle<engine::AudioSource> AD;
  bool Go = false;
  bool WashingCar = false;

  static constexpr float kGiveUpReputation = 10;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void CarOut();
  void PlayerGetOut();
  engine::Routine Timer();
  void PlayerGetIn();
  void PlayerGetInn();
  void PumpInAnimation();
  void PumpBackAnim();
  // The driver is back in and the car leaves its stop: the stop is over, and it is held
  // from now on only by what is in front of it now, not by what went while it stood.
  void DrivingOff();
  // The driver stands beside the car, its countdown running: it can be served now.
  bool WaitingForService() const { return waiting_; }
  // Service begins: the countdown ends, so the car no longer gives up.
  void ServiceStarted();
  // No longer in the spawner's count: a washed car on its way out, removed at the latest
  // kWashedCarSeconds after its driver got in.
  bool CountedOut() const { return counterLowered_; }
  static constexpr float kWashedCarSeconds = 15.0f;

  std::string_view stopZoneTag() const { return WashingCar ? "GasStation2" : "GasStation"; }
  CarInOut* driver() const;

 private:
  void engineSound(bool on);
  void halt();
  // At arrival: halts the car now, or, when it came in slowly, once it has rolled on to
  // where a car arriving at its cruising speed comes to stand.
  void haltAtTheStop();
  void drive();
  void arrive();
  void giveUp();
  void lowerCounter();
  // A zone can touch the car's body and its front sensor at once: only the first touch
  // and the last release of each collider count.
  int touch(engine::Collider& other, int delta);
  // Something with that tag is in the space ahead (or touching the car) now.
  bool touching(std::string_view tag) const;

  struct Touch {
    engine::Handle<engine::Collider> collider;
    const engine::Collider* key = nullptr;
    int count = 0;
  };
  std::vector<Touch> touching_;
  bool waiting_ = false;
  // From arrival until the driver drives off: the car stands at its stop whatever ends
  // Gasstationstop meanwhile (a stale CarGo left by a wash car that gave up elsewhere).
  bool parked_ = false;
  // Rolling on to the stop after a slow arrival: from where, and how far it is to stand.
  bool pullingUp_ = false;
  engine::Vec3 pullUpFrom_{};
  float pullUpDistance_ = 0;
  // A car that would stand no more than this short of the stop halts at once.
  static constexpr float kPullUpSlack = 1.5f;
  bool counterLowered_ = false;
  bool removed_ = false;
};
