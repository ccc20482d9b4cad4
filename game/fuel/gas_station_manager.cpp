// The fuel pump: the fill button, the panel held to fill, payment, the short-tank offer,
// and the pump zone that applies the flags to the car standing in it.
#include "game/fuel/gas_station_manager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/collider.h"
#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/fuel_links.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

using namespace engine;
namespace K = PrefConstaint;

// Serves one fuel car at a time by means of flags and delayed calls. Contacts in the pump zone
// note the waiting car in waiting_; the fill button makes it served_, rolls an order and either
// starts filling or offers a reward for a short tank. Update measures the fill while the button is
// held, then schedules CarGasFillingDone. The flags for a finished fill or a refusal take effect
// in serve, at the next zone contact of the served car.
GS_METHODS(GasStationManager, {"FillPetroll", &GasStationManager::FillPetroll},
           {"ShowPannel", &GasStationManager::ShowPannel},
           {"CarGasFillingDone", &GasStationManager::CarGasFillingDone},
           {"PetrolbuttonDown", &GasStationManager::PetrolbuttonDown},
           {"PetrolbuttonUp", &GasStationManager::PetrolbuttonUp}, {"WatchAd", &GasStationManager::WatchAd},
           {"Reward", &GasStationManager::Reward}, {"NoThanks", &GasStationManager::NoThanks})

namespace {

void addInt(std::string_view key, int delta) { Prefs::SetInt(key, engine::addSaturated(Prefs::GetInt(key), delta)); }

// A float as plain text: whole numbers without a fraction ("6"), others as printed.
std::string plain(float v) {
  char buf[32];
  // The size test keeps the cast within long long's range; infinity equals its own floor but fails
  // this test and goes to %g. So 6.0 gives "6" and 2.5 gives "2.5".
  if (v == std::floor(v) && std::fabs(v) < 1e9f)
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  else
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string oneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// The filler flap: the parent of the car's filler marker.
GameObject* flapOf(const CarManager& car) {
  if (!car.CarPetrolFiller) return nullptr;
  Transform* parent = car.CarPetrolFiller->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void GasStationManager::Awake() {
  instance_field::LastOneWins(instance, this);
  RewardRoutes::Bind(kRewardRoute, this, "Reward");
}

// --- Fill button -----------------------------------------------------------------------

void GasStationManager::FillPetroll() {
  // Only a car whose driver waits at the pump can be filled: not one rolling in, not one
  // being filled (that would throw its kilograms away), not one already paid for.
  CarManager* car = waiting_.get();
  if (!car || !car->WaitingForService()) return;
  served_ = car;
  // The upper bound is exclusive, so n runs from 1 to 5.
  const int n = Random::Range(1, 6);
  if (PetrolFillImageParent) {
    Transform& parent = PetrolFillImageParent->transform();
    for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(i == n - 1);
  }
  // For n = 3 the gauge must reach 0.6 and the order is 6 kg, six seconds of holding; n = 5 fills
  // the gauge to 1.0 for 10 kg.
  fillValue = 0.2f * static_cast<float>(n);
  PetrolToFill = 2.0f * static_cast<float>(n);
  // A short tank leaves the countdown running and the car waiting, so the button can be pressed
  // again, or the car can still give up while the offer is open.
  if (static_cast<float>(Prefs::GetInt(K::Petrol_Quantity)) < PetrolToFill) {
    FuelLinks::SetTaskText("Not Enough Gas.Order Gas From Computer");
    SetActive(RewardVideoPannel, true);
    AdFacade().ShowBigBannerAd();
    return;
  }
  petrolfillingstart = true;
  // The countdown stops with the press, so the car cannot give up before the panel is up.
  beginFilling(*car);
  Invoke("ShowPannel", 1.0f);
}

void GasStationManager::ShowPannel() {
  if (GasOrder) GasOrder->text = plain(PetrolToFill) + "KG";
  FillImageValue = 0;
  if (GasFilll) GasFilll->text = "0.0kg";
  if (FillImage) FillImage->fillAmount = 0;
  SetActive(PetrolFillerPannel, true);
  FuelLinks::EnableNavigationCanvas(false);
  FuelLinks::ShowTouchControls(false);
}

void GasStationManager::PetrolbuttonDown() {
  PetrolFill = true;
  Sfx::Play(&AudioClipsSource::CarGasFilling);
}

void GasStationManager::PetrolbuttonUp() {
  PetrolFill = false;
  Sfx::Stop(&AudioClipsSource::CarGasFilling);
}

void GasStationManager::Update() {
  const float dt = Time::deltaTime();
  refillGauge();
  // The shown gauge eases towards the measured value. The clamp stops a long frame from
  // overshooting: at dt = 0.5 the factor would be 1.5, and is held to 1.
  if (FillImage) FillImage->fillAmount += (FillImageValue - FillImage->fillAmount) * mathf::Clamp01(3 * dt);
  // Releasing the button only pauses the fill: FillImageValue is kept, and the next press goes on
  // from there.
  if (!PetrolFill) return;
  FillImageValue += 0.1f * dt;  // one kilogram a second
  if (GasFilll) GasFilll->text = oneDecimal(FillImageValue * 10) + "KG";
  if (FillImageValue >= fillValue && !petrolFillingDone) {
    PetrolFill = false;
    Sfx::Stop(&AudioClipsSource::CarGasFilling);
    Sfx::Play(&AudioClipsSource::LevelSuccessClip);
    Invoke("CarGasFillingDone", 1.0f);
  }
}

void GasStationManager::CarGasFillingDone() {
  // Payment is not made here: serve sees this flag at the served car's next contact.
  petrolFillingDone = true;
  FillImageValue = 0;
  if (!CoinBg) return;
  CoinBg->SetActive(true);
  Transform& popup = CoinBg->transform();
  if (popup.childCount() > 0)
    if (auto* label = popup.GetChild(0)->gameObject().GetComponent<ui::Text>())
      label->text = std::string("$").append(plain(static_cast<float>(kShownDollarsPerKg) * PetrolToFill));
  const Vec3 to = Coin ? Coin->position() : popup.position();
  Handle<GameObject> bg = CoinBg;
  // The callback holds its own handle, so it can tell whether the popup still exists a second
  // later. Reputation is added before that check and does not depend on it.
  tween::Move(CoinBg.get(), to, 1.0f).setOnComplete([bg] {
    addInt(K::Rp, kFillReputation);
    if (!bg) return;
    bg->SetActive(false);
    tween::MoveLocal(bg.get(), {0, 0, 0}, 0.1f);
  });
}

// --- Short tank ------------------------------------------------------------------------

void GasStationManager::WatchAd() {
  AdFacade().adId = kRewardRoute;
  AdFacade().ShowRewardedVideoMediation();
}

void GasStationManager::Reward() {
  // This only adds stock. The player has to press the fill button again, which rolls a new order.
  addInt(K::Petrol_Quantity, kRewardPetrol);
  FuelLinks::SetTaskText("Fill The Gas");
  SetActive(RewardVideoPannel, false);
  AdFacade().HideBigBannerAd();
}

void GasStationManager::NoThanks() {
  SetActive(RewardVideoPannel, false);
  AdFacade().HideBigBannerAd();
  CarManager* car = served_.get();
  if (!car || !car->WaitingForService()) return;  // the offer's car has gone: nobody to send away
  if (GameObject* marker = FuelLinks::WaitingImg(false)) marker->SetActive(false);
  // The car is sent away by serve, not here.
  NoPetrol = true;
}

void GasStationManager::CarGaveUp(CarManager& car) {
  // Another car giving up must not close the offer made for the served one.
  if (served_.get() != &car) return;
  served_ = {};
  // Drops a refusal not yet applied, since giving up already costs reputation in the car's own
  // visit.
  NoPetrol = false;
  if (RewardVideoPannel && RewardVideoPannel->activeSelf()) {
    SetActive(RewardVideoPannel, false);
    AdFacade().HideBigBannerAd();
  }
}

// --- Pump zone -------------------------------------------------------------------------

void GasStationManager::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Car")) return;
  // Searching upwards finds the visit even when the collider sits on a child of the car.
  CarManager* car = other.gameObject().GetComponentInParent<CarManager>();
  if (!car) return;
  // Noted again at each contact while the driver waits. It is not cleared when service starts,
  // which is why FillPetroll checks WaitingForService once more.
  if (car->WaitingForService() && !car->WashingCar) waiting_ = car;
  serve(*car);
}

void GasStationManager::OnTriggerExit(Collider& other) {
  CarManager* car = other.gameObject().GetComponentInParent<CarManager>();
  // Only the noted car's own exit clears the note; another car leaving the zone does not.
  if (car && waiting_.get() == car) waiting_ = {};
}

void GasStationManager::beginFilling(CarManager& car) {
  car.ServiceStarted();  // ends the countdown
  SetActive(car.TimerBG, false);
  car.PumpInAnimation();
  if (GameObject* flap = flapOf(car)) tween::RotateLocal(flap, {-89.98f, 140, 0}, 0.2f);
  SetActive(car.CarPetrolFiller, false);
  if (GameObject* marker = FuelLinks::WaitingImg(false)) marker->SetActive(false);
  petrolfillingstart = false;
}

void GasStationManager::serve(CarManager& car) {
  // Read once, before the branches below clear served_. Contacts of other cars leave the fill and
  // refusal flags untouched.
  const bool served = served_.get() == &car;
  if (petrolfillingstart && served) beginFilling(car);
  if (petrolFillingDone && served) {
    // Orders are whole even numbers from 2 to 10, so the cast loses nothing.
    const int kg = static_cast<int>(PetrolToFill);
    addInt(K::Petrol_Quantity, -kg);
    addInt(K::Total_Coins, kCoinsPerKg * kg);
    StationStats::Earned(CoinSource::Fuel, kCoinsPerKg * kg);
    StationStats::Count(Tally::GasKgSold, kg);
    StationStats::Count(Tally::CarsServed);
    // The driver gets back in a second later, and that sets CarGo.
    car.PumpBackAnim();
    // Stay contacts repeat, so the flag must be cleared here or the same fill would be paid again.
    petrolFillingDone = false;
    FuelLinks::SetTaskText("");
    SetActive(PetrolFillerPannel, false);
    FuelLinks::ShowTouchControls(true);
    FuelLinks::EnableNavigationCanvas(true);
    if (GameObject* flap = flapOf(car)) tween::RotateLocal(flap, {-89.98f, 0, 0}, 0.2f);
    SetActive(car.CarPetrolFiller, false);
    SetActive(car.TimerBG, false);
    served_ = {};
  }
  if (NoPetrol && served) {
    FuelLinks::SetTaskText("");
    // Ends the wait, so a countdown still running can no longer make the car give up. The driver's
    // CarIn sets CarGo at once, so the last block can release the car within this same call.
    car.PlayerGetIn();
    SetActive(car.CarPetrolFiller, false);
    NoPetrol = false;
    SetActive(car.TimerBG, false);
    addInt(K::Rp, -kDeclineReputation);
    served_ = {};
  }
  // Not tied to served_: the first car in contact takes the flag. Its visit still counts as parked
  // until the driver drives off.
  if (CarGo) {
    CarGo = false;
    car.Gasstationstop = false;
  }
}
