// The fuel pump: draws how much a waiting car wants, checks the station tank, fills while
// the panel's button is held at one kilogram a second, pays, and sends the car on; offers
// a rewarded video when the tank is short. It also holds the waiting time given to every
// car and the tank-refill gauge the gas truck uses. Lives on the pump's trigger zone.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class CarManager;

class GasStationManager : public engine::Component {
  GS_COMPONENT(GasStationManager)
 public:
  static inline engine::Handle<GasStationManager> instance;

  static constexpr int kRewardRoute = 5;
  static constexpr int kCoinsPerKg = 4;
  static constexpr int kShownDollarsPerKg = 3;
  static constexpr int kFillReputation = 20;
  static constexpr int kDeclineReputation = 10;
  static constexpr int kRewardPetrol = 10;

  float CarTimeToWait = 30;
  engine::Handle<engine::GameObject> PetrolFillImageParent;  // exactly five children
  engine::Handle<engine::GameObject> PetrolFillerPannel;
  engine::Handle<engine::ui::Image> FillImage;
  float FillImageValue = 0;
  float fillValue = 0;
  float PetrolToFill = 0;
  bool petrolFillingDone = false;
  bool petrolfillingstart = false;
  engine::Handle<engine::GameObject> RewardVideoPannel;
  bool NoPetrol = false;
  bool CarGo = false;
  bool PetrolFill = false;
  engine::Handle<engine::GameObject> CoinBg;  // payment popup; its child text shows the amount
  engine::Handle<engine::Transform> Coin;     // where the popup flies to
  engine::Handle<engine::ui::Text> GasOrder;
  engine::Handle<engine::ui::Text> GasFilll;

  // The station tank's refill, run for the gas truck.
  engine::Handle<engine::ui::Image> GasFilling;  // refill gauge; its parent is the display
  float fill = 0;                                // refill steps, 0 to 15
  bool GasFillingComplete = false;
  engine::Handle<engine::GameObject> TapCollider;
  engine::Handle<engine::GameObject> Pipe;
  engine::Handle<engine::AudioSource> ad;
  static constexpr int kRefillSteps = 15;
  static constexpr float kRefillStepSeconds = 0.5f;

  void Awake() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void FillPetroll();
  void ShowPannel();
  void CarGasFillingDone();
  void PetrolbuttonDown();
  void PetrolbuttonUp();
  void WatchAd();
  void Reward();
  void NoThanks();
  // The car being served gave up waiting: its offer closes and nothing pending for it is
  // left for the next car.
  void CarGaveUp(CarManager& car);
  // The tank's refill for the gas truck: gauge shown, then the steps of `Filling`.
  void GasFill();
  engine::Routine Filling();

 private:
  void serve(CarManager& car);
  void beginFilling(CarManager& car);
  void refillGauge();

  // The fuel car in the zone whose driver waits to be served, seen on the last physics step.
  engine::Handle<CarManager> waiting_;
  // The car the fill button was last pressed for: the filling, payment and a declined offer
  // apply to it alone.
  engine::Handle<CarManager> served_;
};
