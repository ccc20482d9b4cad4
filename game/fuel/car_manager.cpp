// The car visit: contacts, arrival, countdown, giving up, the driver out and in.
#include "game/fuel/car_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/store/prefs.h"
#include "game/core/car_visit_links.h"
#include "game/core/hooks.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_in_out.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/fuel/fuel_links.h"
#include "game/fuel/gas_station_manager.h"
#include "game/fuel/path_handler.h"
#include "game/fuel/trash_hook.h"
#include "kits/vehicle/vehicle_ai.h"
#include "engine/core/saturate.h"

using namespace engine;
namespace K = PrefConstaint;

GS_METHODS(CarManager, {"CarOut", &CarManager::CarOut}, {"PlayerGetOut", &CarManager::PlayerGetOut},
           {"PlayerGetIn", &CarManager::PlayerGetIn}, {"PlayerGetInn", &CarManager::PlayerGetInn},
           {"PumpInAnimation", &CarManager::PumpInAnimation}, {"PumpBackAnim", &CarManager::PumpBackAnim})

namespace {
// The wash serves wash cars through these, on the car its jet hits.
const bool kVisitBound = [] {
  CarVisitLinks::Visit v;
  v.state = [](GameObject& car) -> std::optional<CarVisitLinks::CarState> {
    auto* m = car.GetComponent<CarManager>();
    if (!m) return std::nullopt;
    return CarVisitLinks::CarState{m->WashingCar, m->TimeToWait};
  };
  v.StartService = [](GameObject& car) {
    auto* m = car.GetComponent<CarManager>();
    if (!m) return;
    m->StopAllCoroutines();
    SetActive(m->TimerBG, false);
    SetActive(m->CarPetrolFiller, false);
  };
  v.FinishWash = [](GameObject& car) {
    auto* m = car.GetComponent<CarManager>();
    if (!m) return;
    m->Gasstationstop = false;
    m->PlayerGetInn();
  };
  CarVisitLinks::Bind(std::move(v));
  return true;
}();
}  // namespace

CarInOut* CarManager::driver() const { return Driver ? Driver->GetComponent<CarInOut>() : nullptr; }

void CarManager::Start() {
  if (GasStationManager::instance) TimeToWait = GasStationManager::instance->CarTimeToWait;
  if (TimeFillImage) TimeFillImage->fillAmount = 0;
  AD = GetComponent<AudioSource>();
  engineSound(true);
  SetActive(TimerBG, false);
}

// The engine is one of the game's effects: with effects off it stays silent.
void CarManager::engineSound(bool on) {
  if (!AD) return;
  // At quit the manager may end first (a zone's end then sends this car its exit): there is
  // no effects setting left to read, and asking for it would only warn.
  SoundManager* sound = SoundManager::quitting() ? nullptr : SoundManager::Instance();
  AD->setEnabled(on && (!sound || sound->EffectsEnabled()));
}

void CarManager::Update() {
  if (!Gasstationstop && !parked_) return;
  const float full = GasStationManager::instance ? GasStationManager::instance->CarTimeToWait : 0;
  const float target = full > 0 ? TimeToWait / full : 0;
  const float t = mathf::Clamp01(2 * Time::deltaTime());
  float carFill = target;
  if (TimeFillImage) {
    TimeFillImage->fillAmount += (target - TimeFillImage->fillAmount) * t;
    carFill = TimeFillImage->fillAmount;
  }
  FuelLinks::SetWaitingFill(WashingCar, carFill + (target - carFill) * t);
}

// --- Contacts --------------------------------------------------------------------------

int CarManager::touch(Collider& other, int delta) {
  auto it = std::find_if(touching_.begin(), touching_.end(), [&](const Touch& t) { return t.key == &other; });
  if (it == touching_.end()) {
    if (delta < 0) return 0;
    touching_.push_back({Handle<Collider>(&other), &other, 0});
    it = touching_.end() - 1;
  } else if (!it->collider) {
    it->count = 0;  // a new collider where a destroyed one lived
    it->collider = &other;
  }
  it->count = std::max(0, it->count + delta);
  const int now = it->count;
  if (now == 0) touching_.erase(it);
  return now;
}

bool CarManager::touching(std::string_view tag) const {
  for (const Touch& t : touching_)
    if (t.count > 0 && t.collider && t.collider->gameObject().CompareTag(tag)) return true;
  return false;
}

// The stop is over once the driver drives off, whether served or not (a wash car that gave
// up is still in its bay then). A player or car leaving the space ahead while the car stood
// did not set it going; without this the hold it left would outlast the stop, and the next
// car to pass in front (the gas truck on its way in) would leave the car halted on the road
// for good, as would a player who steps in front of it on its way out of the bay.
void CarManager::DrivingOff() {
  Gasstationstop = false;
  parked_ = false;
  pullingUp_ = false;
  PlayerStopped = touching("Player");
  isStopped = touching("Car");
}

void CarManager::halt() {
  pullingUp_ = false;
  if (auto* ai = GetComponent<kits::VehicleAI>()) {
    ai->mode = kits::VehicleAI::Mode::Chase;
    ai->chaseTarget = nullptr;
  }
  engineSound(false);
}

// A car that came into its stop zone slowly (it had halted for the player or behind a car
// just before) would brake to a halt well short of the pump, its tank beyond the hose from
// beside it, or short of its place in the wash bay. It rolls on and brakes so as to stand
// where a car arriving at cruising speed stands.
void CarManager::haltAtTheStop() {
  const auto* ai = GetComponent<kits::VehicleAI>();
  if (!ai || ai->brake <= 0 || ai->mode != kits::VehicleAI::Mode::FollowWaypoints) return halt();
  const float cruise = ai->maxSpeed * ai->speedMultiplier();
  const float v = ai->speed();
  if ((cruise * cruise - v * v) / (2 * ai->brake) <= kPullUpSlack) return halt();
  pullingUp_ = true;
  pullUpFrom_ = transform().position();
  pullUpDistance_ = cruise * cruise / (2 * ai->brake);
}

void CarManager::FixedUpdate() {
  if (!pullingUp_) return;
  const auto* ai = GetComponent<kits::VehicleAI>();
  if (!ai) return halt();
  const Vec3 at = transform().position();
  const float rolled = Vec2(at.x - pullUpFrom_.x, at.z - pullUpFrom_.z).length();
  const float v = ai->speed();
  if (rolled + v * v / (2 * ai->brake) >= pullUpDistance_) halt();
}

void CarManager::drive() {
  if (auto* ai = GetComponent<kits::VehicleAI>()) ai->mode = kits::VehicleAI::Mode::FollowWaypoints;
  engineSound(true);
}

void CarManager::OnTriggerEnter(Collider& other) {
  if (removed_ || touch(other, +1) != 1) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Car") && !isStopped) {
    halt();
    isStopped = true;
  }
  if (o.CompareTag("Player")) {
    halt();
    PlayerStopped = true;
    Sfx::Play(&AudioClipsSource::Horn);
  }
  if (o.CompareTag(stopZoneTag())) {
    CarInOut* d = driver();
    if (d && !d->DealDone) arrive();
  }
  if (o.CompareTag("EndPos")) {
    // A wash car that gave up was never counted out by a wash: it is now, so that the
    // next wash car can come.
    if (!WashingCar || !counterLowered_) lowerCounter();
    removed_ = true;
    Destroy(&gameObject());
  }
}

void CarManager::OnTriggerExit(Collider& other) {
  if (removed_ || touch(other, -1) != 0) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Car")) {
    if (!Gasstationstop && !parked_ && !PlayerStopped) {
      drive();
      isStopped = false;
      Go = true;
    }
    return;
  }
  if (o.CompareTag(stopZoneTag())) {
    Gasstationstop = false;
    engineSound(true);
    return;
  }
  if (o.CompareTag("Player") && !Gasstationstop && !parked_) {
    drive();
    PlayerStopped = false;
    isStopped = false;
  }
}

void CarManager::lowerCounter() {
  counterLowered_ = true;
  CarSpawnHandler* spawner = CarSpawnHandler::instance.get();
  if (!spawner) return;
  int& count = WashingCar ? spawner->ActiveWashCars : spawner->ActiveCars;
  count = std::max(0, count - 1);
}

// --- Arrival ---------------------------------------------------------------------------

void CarManager::arrive() {
  if (GameObject* marker = FuelLinks::WaitingImg(WashingCar)) marker->SetActive(true);
  FuelLinks::SetWaitingFill(WashingCar, 1);
  if (WashingCar) Hooks::Run(CarVisitLinks::kResetWashProgress);
  SetActive(TimerBG, true);
  if (TimeFillImage) TimeFillImage->fillAmount = 1;
  haltAtTheStop();
  CarOut();
  if (CarInOut* d = driver()) d->DealDone = true;
  if (WashingCar) {
    FuelLinks::SetTaskText("Car For Wash Is Arrive Go And Wash");
  } else {
    FuelLinks::SetTaskText("Car Has Arrive Go and Fill GAS");
    if (Prefs::GetInt(K::FirstTimeCar) == 0 && PathHandler::Instnace)
      PathHandler::Instnace->ShowPath(FuelLinks::PetrolPipe());
  }
  Sfx::Play(&AudioClipsSource::Horn);
  TrashHook::get().countArrival();
  Gasstationstop = true;
  parked_ = true;
  engineSound(false);
}

void CarManager::CarOut() { Invoke("PlayerGetOut", 1.0f); }

void CarManager::PlayerGetOut() {
  if (CarInOut* d = driver()) d->CarOut();
  if (!WashingCar) SetActive(CarPetrolFiller, true);
  waiting_ = true;
  StartCoroutine(Timer());
}

void CarManager::ServiceStarted() {
  StopAllCoroutines();
  waiting_ = false;
}

Routine CarManager::Timer() {
  co_await wait(1.0);
  for (;;) {
    if (TimeToWait <= 0) break;
    TimeToWait -= 1;
    co_await wait(1.0);
  }
  giveUp();
}

void CarManager::giveUp() {
  // A car sent away unserved keeps its countdown; once its driver is back in, it has left.
  if (!waiting_) return;
  waiting_ = false;
  if (!WashingCar && GasStationManager::instance) GasStationManager::instance->CarGaveUp(*this);
  SetActive(TimerBG, false);
  PlayerGetIn();
  SetActive(CarPetrolFiller, false);
  Prefs::SetInt(K::Rp, engine::addSaturated(Prefs::GetInt(K::Rp), -static_cast<std::int64_t>(kGiveUpReputation)));
  StationStats::Count(Tally::CarsLost);
  if (GameObject* marker = FuelLinks::WaitingImg(WashingCar)) marker->SetActive(false);
}

// --- Driver in, nozzle -----------------------------------------------------------------

void CarManager::PlayerGetIn() {
  waiting_ = false;
  FuelLinks::ShowPetrolPipeMesh(true);
  SetActive(pumpAnimation, false);
  if (CarInOut* d = driver()) d->CarIn();
  FuelLinks::SetTaskText("");
}

void CarManager::PlayerGetInn() {
  waiting_ = false;
  if (CarInOut* d = driver()) d->CarInn();
  FuelLinks::SetTaskText("");
  if (!WashingCar) return;
  lowerCounter();
  Destroy(&gameObject(), kWashedCarSeconds);
}

void CarManager::PumpInAnimation() {
  FuelLinks::ShowPetrolPipeMesh(false);
  SetActive(pumpAnimation, true);
}

void CarManager::PumpBackAnim() {
  if (pumpAnimation && pumpAnimation->transform().childCount() > 0)
    if (auto* a = pumpAnimation->transform().GetChild(0)->gameObject().GetComponent<Animator>())
      a->SetBool("PumpOut", true);
  Invoke("PlayerGetIn", 1.0f);
  Prefs::SetInt(K::FirstTimeCar, 1);
  if (PathHandler::Instnace) PathHandler::Instnace->HidePath();
}
