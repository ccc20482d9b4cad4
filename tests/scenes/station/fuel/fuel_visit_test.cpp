// A fuel car's whole visit on the real station, played as a player plays it: the car
// spawns with the pole on, drives to the pump, halts, its driver gets out and the
// countdown starts; the player walks to the pump, takes the pipe, aims at the tank and
// holds the fill button; the car is paid for, drives off and is removed at the end of the
// road, and the next car comes 40 seconds after the first.
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/ads/monetiation_manager_network.h"
#include "game/core/hud/statistics_panel.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/core/station_stats.h"
#include "game/fuel/car_in_out.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/fuel/gas_station_manager.h"
#include "game/fuel/path_handler.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/consent.h"
#include "kits/ad_sdk/full_screen_ad.h"
#include "kits/touch_controls/first_person_controller.h"
#include "kits/vehicle/vehicle_ai.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {
namespace {

// The station open for business: the task chain done, the pole on.
const Presets kOpenStation = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1},
                              {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1},   {"firsttimepole", 1},
                              {"Handle", 1},         {"petrol", 50},     {"Coins", 100},   {"rp", 10}};

// Where a player stands to serve a car: beside the pump, facing the car's filler.
const Vec3 kServeSpot{61.5f, 0, 98.2f};

class FuelVisit : public StationTest {
 protected:
  void SetUp() override {
    load(kOpenStation);
    player = find("Player");
    walker = player->GetComponent<kits::FirstPersonController>();
    aim = PlayerRaycastManager::instance.get();
    pump = GasStationManager::instance.get();
    spawner = CarSpawnHandler::instance.get();
    ASSERT_TRUE(aim && pump && spawner);
  }

  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (double s = 0; s < seconds && !done(); s += kFrame) rt.step(kFrame);
    return done();
  }
  // Walks with the stick held forward, turning towards the spot every frame.
  bool walkTo(Vec3 spot) {
    auto flatDistance = [&] {
      Vec3 d = spot - player->transform().position();
      return std::sqrt(d.x * d.x + d.z * d.z);
    };
    bool there = stepUntil(
        [&] {
          if (flatDistance() < 0.25f) return true;
          walker->lookAt(Vec3{spot.x, player->transform().position().y + 1.6f, spot.z});
          walker->setMoveInput({0, flatDistance() < 1 ? 0.3f : 1.0f});
          return false;
        },
        20);
    walker->setMoveInput({0, 0});
    return there;
  }
  // Looks at an object and lets the aim settle on it.
  void lookAtObject(GameObject* go) {
    walker->lookAt(go->transform().position());
    rt.step(kFrame);
  }
  // The pump draws its order on the fill press (2n kilograms); seeded so that it draws n.
  // The smallest one lets the first car be gone before the spawn gate opens again.
  void seedOrder(int n) {
    for (std::uint64_t s = 1;; ++s) {
      Random::seed(s);
      if (Random::Range(1, 6) == n) {
        Random::seed(s);
        return;
      }
    }
  }
  void seedForSmallestOrder() { seedOrder(1); }
  // Every part of the pipe's nozzle drawn (or none), and where its hose runs now.
  bool pipeShows() {
    int on = 0, off = 0;
    std::function<void(Transform&)> visit = [&](Transform& t) {
      if (auto* r = t.gameObject().GetComponent<MeshRenderer>()) ++(r->enabled() ? on : off);
      for (Transform* c : t.children()) visit(*c);
    };
    visit(find("PetrolPipe")->transform());
    EXPECT_TRUE(on == 0 || off == 0) << on << " parts drawn, " << off << " hidden";
    return on > 0 && off == 0;
  }
  static const LineRenderer& hoseOf(GameObject* holder) { return *holder->GetComponent<LineRenderer>(); }
  GameObject* tankOf(GameObject* car) { return &car->transform().Find("CarTanki")->gameObject(); }
  // Holds the panel's fill button for `seconds`, or until the order is in.
  void holdFill(double seconds) {
    ASSERT_TRUE(ui::EventSystem::get().press("PetrolFillButton"));
    stepUntil([&] { return !pump->PetrolFill; }, seconds);
    ui::EventSystem::get().release("PetrolFillButton");
  }
  // The next fuel car after `previous`, standing at the pump with its driver out.
  CarManager* nextCarWaiting(GameObject* previous, double seconds) {
    CarManager* next = nullptr;
    stepUntil(
        [&] {
          GameObject* car = spawner->lastSpawned();
          next = car && car != previous ? car->GetComponent<CarManager>() : nullptr;
          return next && next->WaitingForService();
        },
        seconds);
    return next && next->WaitingForService() ? next : nullptr;
  }

  // Takes the pipe at the serve spot and waits for the first car to stand at the pump with
  // its driver out; then aims at its tank.
  GameObject* carReadyToFill() {
    GameObject* car = spawner->lastSpawned();
    if (!car) return nullptr;
    auto* visit = car->GetComponent<CarManager>();
    if (!walkTo(kServeSpot)) return nullptr;
    lookAtObject(find("PetrolPipe"));
    if (!press("PertolPipeBtn")) return nullptr;
    if (!stepUntil([&] { return visit->Gasstationstop && visit->driver()->GetComponent<Rigidbody>(); }, 30))
      return nullptr;
    lookAtObject(&car->transform().Find("CarTanki")->gameObject());
    return car;
  }

  GameObject* player = nullptr;
  kits::FirstPersonController* walker = nullptr;
  PlayerRaycastManager* aim = nullptr;
  GasStationManager* pump = nullptr;
  CarSpawnHandler* spawner = nullptr;
};

TEST_F(FuelVisit, ACarIsFilledPaidForAndLeavesAndTheNextComesFortySecondsLater) {
  // --- The first car spawns at once and drives to the pump. -----------------------------
  GameObject* first = spawner->lastSpawned();
  ASSERT_NE(first, nullptr) << "the pole is on: a fuel car comes at scene start";
  const float spawnedAt = Time::time();
  EXPECT_EQ(spawner->ActiveCars, 1);
  Handle<GameObject> car(first);
  auto* visit = first->GetComponent<CarManager>();
  auto* ai = first->GetComponent<kits::VehicleAI>();
  auto* driver = visit->driver();
  ASSERT_TRUE(visit->isActiveAndEnabled()) << "the spawner switches the car visit on";

  // Meanwhile the player takes the pipe from the pump.
  ASSERT_TRUE(walkTo(kServeSpot));
  lookAtObject(find("PetrolPipe"));
  ASSERT_TRUE(shown("PertolPipeBtn"));
  ASSERT_TRUE(press("PertolPipeBtn"));
  run(0.7);
  EXPECT_TRUE(aim->petrolpipepick);
  EXPECT_EQ(find("PetrolPipe")->transform().parent(), &aim->PumpPlayerParent->transform()) << "the pipe is in hand";
  EXPECT_TRUE(pipeShows());
  const Vec3 outlet = find("PumpHoseOutlet")->transform().position();
  const LineRenderer& pipeHose = hoseOf(find("PetrolPipe"));
  ASSERT_GT(pipeHose.positionCount(), 2) << "the hose runs from the pump to the hand";
  EXPECT_LT(Distance(pipeHose.GetPosition(0), outlet), 0.01f);
  EXPECT_LT(Distance(pipeHose.GetPosition(pipeHose.positionCount() - 1), find("PetrolPipe")->transform().position()),
            0.4f);

  ASSERT_TRUE(stepUntil([&] { return visit->Gasstationstop; }, 30)) << "the car reaches the pump zone";
  EXPECT_EQ(taskLine(), "Car Has Arrive Go and Fill GAS");
  EXPECT_EQ(audio().starts("Horn"), 1);
  EXPECT_TRUE(shown("CarWaitingImg"));
  EXPECT_TRUE(visit->TimerBG->activeInHierarchy()) << "the timer bubble over the car";
  EXPECT_EQ(guideTarget(), "PetrolPipe") << "the first car ever shows the way to the pipe";
  ASSERT_TRUE(stepUntil([&] { return ai->speed() == 0; }, 3));
  const Vec3 standing = first->transform().position();

  // The driver climbs out through its clips and the countdown runs.
  ASSERT_TRUE(stepUntil([&] { return driver->GetComponent<Rigidbody>() != nullptr; }, 4))
      << "the driver's Idle event: standing beside the car";
  EXPECT_TRUE(driver->GetComponent<Animator>()->GetBool("Idle"));
  EXPECT_TRUE(visit->CarPetrolFiller->activeInHierarchy());
  EXPECT_EQ(visit->TimeToWait, pump->CarTimeToWait - 1) << "the countdown runs";

  // --- Aim at the tank with the pipe in hand and press the fill button. ----------------
  lookAtObject(&first->transform().Find("CarTanki")->gameObject());
  EXPECT_EQ(taskLine(), "Fill The Gas");
  ASSERT_TRUE(shown("PetrolFillBtn"));
  seedForSmallestOrder();
  ASSERT_TRUE(press("PetrolFillBtn"));
  const int kg = static_cast<int>(pump->PetrolToFill);
  ASSERT_EQ(kg, 2);
  run(1.1);
  ASSERT_TRUE(shown("PetrolFillerPannel"));
  EXPECT_FALSE(shown("TouchControlsPanel")) << "the touch controls make way for the panel";
  EXPECT_FALSE(find("NavigationCanvas")->GetComponent<ui::Canvas>()->enabled());
  EXPECT_EQ(find("GasOrder")->GetComponent<ui::Text>()->text, "2KG");
  EXPECT_FALSE(shown("CarWaitingImg")) << "filling has started";
  EXPECT_FALSE(visit->TimerBG->activeInHierarchy());
  const float frozen = visit->TimeToWait;
  EXPECT_FALSE(pipeShows()) << "the pipe shows as the nozzle";
  EXPECT_TRUE(visit->pumpAnimation->activeInHierarchy());
  EXPECT_EQ(pipeHose.positionCount(), 0) << "its hose goes with it";
  const LineRenderer& carHose = hoseOf(&visit->pumpAnimation->transform().Find("Nozzle/NozzleModel")->gameObject());
  ASSERT_GT(carHose.positionCount(), 2) << "the nozzle in the filler hangs from the pump";
  EXPECT_LT(Distance(carHose.GetPosition(0), outlet), 0.01f);

  // Hold the panel's button: one kilogram a second.
  ASSERT_TRUE(ui::EventSystem::get().press("PetrolFillButton"));
  run(1.0);
  EXPECT_NEAR(pump->FillImageValue * 10, 1.0f, 0.05f);
  EXPECT_EQ(audio().starts("CarGasFilling"), 1);
  run(1.1);
  ASSERT_TRUE(ui::EventSystem::get().release("PetrolFillButton"));
  lookAtObject(find("Pump"));
  EXPECT_FALSE(pump->PetrolFill) << "the order is in: filling stops by itself";
  EXPECT_EQ(audio().starts("LevelSuccessClip"), 1);
  EXPECT_EQ(find("GasFilll")->GetComponent<ui::Text>()->text, "2.0KG");
  EXPECT_EQ(visit->TimeToWait, frozen) << "the countdown stopped when filling began";

  // One second later the payment: the popup shows 3 per kilogram, the coins grow by 4.
  run(1.0);
  EXPECT_EQ(find("CoinBgText")->GetComponent<ui::Text>()->text, "$6");
  EXPECT_TRUE(shown("CoinBg"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 100 + 4 * kg);
  EXPECT_EQ(Prefs::GetInt("petrol"), 50 - kg);
  EXPECT_FALSE(shown("PetrolFillerPannel"));
  EXPECT_TRUE(shown("TouchControlsPanel"));
  EXPECT_TRUE(find("NavigationCanvas")->GetComponent<ui::Canvas>()->enabled());
  EXPECT_EQ(Prefs::GetInt("FirstTimeCar"), 1);
  EXPECT_EQ(guideTarget(), "");
  run(1.05);
  EXPECT_EQ(Prefs::GetInt("rp"), 10 + 20) << "when the popup reaches the coin counter";
  EXPECT_FALSE(shown("CoinBg"));

  // --- The driver gets in and the car leaves by the end of the road. --------------------
  EXPECT_TRUE(pipeShows());
  EXPECT_FALSE(visit->pumpAnimation->activeInHierarchy());
  ASSERT_TRUE(stepUntil([&] { return ai->speed() > 0; }, 5)) << "the Drive event sends the car on";
  EXPECT_TRUE(driver->GetComponent<Animator>()->GetBool("Drive"));
  EXPECT_FALSE(driver->GetComponent<Rigidbody>());
  EXPECT_FALSE(visit->Gasstationstop);
  EXPECT_EQ(taskLine(), "");
  ASSERT_TRUE(stepUntil([&] { return !car; }, 40)) << "removed at EndPos";
  EXPECT_GT(Distance(standing, find("EndPos")->transform().position()), 50);
  EXPECT_EQ(spawner->ActiveCars, 0);
  const float removedAt = Time::time();
  ASSERT_LT(removedAt - spawnedAt, 40) << "the first car should be gone before the gate opens again";

  // --- The next car, 40 seconds after the first. ---------------------------------------
  ASSERT_TRUE(stepUntil([&] { return spawner->lastSpawned() != nullptr; }, 41 - (removedAt - spawnedAt)));
  EXPECT_NEAR(Time::time() - spawnedAt, 40.0f, 0.05f);
  EXPECT_EQ(spawner->ActiveCars, 1);
  EXPECT_EQ(Prefs::GetInt("rp"), 30) << "the served car cost no reputation";
}

// The tank holds too little: the offer's buttons, as a player presses them.
TEST_F(FuelVisit, AShortTankOffersAVideoOrSendsTheCarAwayUnserved) {
  Prefs::SetInt("petrol", 1);
  GameObject* car = carReadyToFill();
  ASSERT_NE(car, nullptr);
  Handle<GameObject> handle(car);
  ASSERT_TRUE(ui::EventSystem::get().click("PetrolFillBtn"));
  EXPECT_EQ(taskLine(), "Not Enough Gas.Order Gas From Computer")
      << "until the aim, still on the tank, writes its own prompt on the next frame";
  rt.step(kFrame);
  ASSERT_TRUE(shown("GasRewardVideoPannel"));
  EXPECT_TRUE(ads().bigBannerShown());

  // Watching: route 5 is asked for; the reward, when the network reports it, adds 10 kg.
  ASSERT_TRUE(press("GasWatchAdBtn"));
  EXPECT_EQ(ads().adId, 5);
  ads().RewardedVideoComplete();
  EXPECT_EQ(Prefs::GetInt("petrol"), 11);
  EXPECT_FALSE(shown("GasRewardVideoPannel"));
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_TRUE(car->GetComponent<CarManager>()->TimerBG->activeInHierarchy()) << "the car still waits";

  // A second short press, now declined: the car leaves unserved for 10 reputation.
  Prefs::SetInt("petrol", 0);
  lookAtObject(&car->transform().Find("CarTanki")->gameObject());
  ASSERT_TRUE(press("PetrolFillBtn"));
  ASSERT_TRUE(shown("GasRewardVideoPannel"));
  ASSERT_TRUE(press("GasNoThanksBtn"));
  EXPECT_FALSE(shown("GasRewardVideoPannel"));
  EXPECT_FALSE(shown("CarWaitingImg"));
  run(0.1);
  EXPECT_EQ(Prefs::GetInt("rp"), 0) << "10 less, 10 to 0";
  ASSERT_TRUE(stepUntil([&] { return !handle; }, 40)) << "the car drives off and is removed at EndPos";
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_EQ(spawner->ActiveCars, 0);
}

// The same offer with the ad networks up, as after the splash: the player watches the
// video to the end of its countdown and closes it; the car waits all the while.
TEST_F(FuelVisit, TheShortTankVideoWatchedToItsEndRefillsTheTank) {
  ad_sdk::SimConfig c;
  c.seed = 9;
  rt.service<ad_sdk::AdSim>().configure(c);
  Prefs::SetInt(ad_sdk::consent::kAnswerKey, ad_sdk::consent::Allowed);
  GameObject::Create("MonetiationManagerNetwork")->AddComponent<MonetiationManagerNetwork>();
  Prefs::SetInt("petrol", 1);
  GameObject* car = carReadyToFill();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(ads().started()) << "both networks started while the car drove in";
  ASSERT_TRUE(press("PetrolFillBtn"));
  ASSERT_TRUE(shown("GasRewardVideoPannel"));
  ASSERT_TRUE(press("GasWatchAdBtn"));
  ASSERT_TRUE(stepUntil([] { return ad_sdk::FullScreenAd::current() != nullptr; }, 0.5)) << "the video plays";
  const float gameTime = Time::time();
  run(3);
  EXPECT_FALSE(press("GasNoThanksBtn")) << "the advert covers the offer";
  EXPECT_EQ(Prefs::GetInt("petrol"), 1) << "nothing before the countdown ends";
  run(2.5);
  ASSERT_TRUE(press("AdCloseButton"));
  run(0.2);
  EXPECT_EQ(ad_sdk::FullScreenAd::current(), nullptr);
  EXPECT_EQ(Prefs::GetInt("petrol"), 11);
  EXPECT_FALSE(shown("GasRewardVideoPannel"));
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_NEAR(Time::time(), gameTime, 0.3f) << "the station stood still under the advert";
  EXPECT_TRUE(car->GetComponent<CarManager>()->TimerBG->activeInHierarchy()) << "the car still waits";
}

// A car filled and paid for, then FILL pressed again while its driver gets back in: nothing
// happens, the player can walk on, and the next car waits to be filled and paid in full.
TEST_F(FuelVisit, ASecondFillPressWhileTheDriverGetsInDoesNothing) {
  GameObject* first = carReadyToFill();
  ASSERT_NE(first, nullptr);
  Handle<GameObject> firstCar(first);
  seedForSmallestOrder();
  ASSERT_TRUE(press("PetrolFillBtn"));
  run(1.1);
  holdFill(3);
  ASSERT_TRUE(stepUntil([&] { return Prefs::GetInt("Coins") == 108; }, 2)) << "2 kg paid";
  run(1.1);
  ASSERT_EQ(Prefs::GetInt("rp"), 30);

  lookAtObject(tankOf(first));
  ASSERT_TRUE(shown("PetrolFillBtn")) << "the aim still offers FILL on the tank";
  ASSERT_TRUE(press("PetrolFillBtn"));
  run(2);
  EXPECT_FALSE(shown("PetrolFillerPannel"));
  EXPECT_TRUE(shown("TouchControlsPanel")) << "the player keeps the controls";
  EXPECT_TRUE(find("NavigationCanvas")->GetComponent<ui::Canvas>()->enabled());
  ASSERT_TRUE(walkTo({55, 0, 90})) << "and walks away";
  ASSERT_TRUE(stepUntil([&] { return !firstCar; }, 40)) << "the filled car leaves";
  run(1.5);
  EXPECT_EQ(Prefs::GetInt("rp"), 30) << "no reputation for the second press";

  CarManager* next = nextCarWaiting(first, 45);
  ASSERT_NE(next, nullptr) << "the next car comes and its driver gets out";
  run(3);
  EXPECT_TRUE(next->WaitingForService()) << "it waits to be filled, not sent off";
  EXPECT_TRUE(next->Gasstationstop);
  EXPECT_TRUE(shown("CarWaitingImg"));
  EXPECT_TRUE(next->TimerBG->activeInHierarchy());
  EXPECT_EQ(Prefs::GetInt("Coins"), 108) << "nothing paid for a car not filled";
  EXPECT_EQ(Prefs::GetInt("petrol"), 48);
}

// A second FILL press in the middle of a fill neither restarts the order nor loses what is
// already in the car.
TEST_F(FuelVisit, FillPressedMidFillKeepsTheKilograms) {
  GameObject* car = carReadyToFill();
  ASSERT_NE(car, nullptr);
  seedOrder(2);
  ASSERT_TRUE(press("PetrolFillBtn"));
  run(1.1);
  holdFill(1.5);
  ASSERT_NEAR(pump->FillImageValue * 10, 1.5f, 0.05f);
  lookAtObject(tankOf(car));
  seedOrder(5);
  ui::EventSystem::get().click("PetrolFillBtn");  // refused or ignored, never a new order
  run(1.1);
  EXPECT_NEAR(pump->FillImageValue * 10, 1.5f, 0.05f) << "the kilograms stay in";
  EXPECT_EQ(pump->PetrolToFill, 4);
  EXPECT_EQ(find("GasOrder")->GetComponent<ui::Text>()->text, "4KG");
  holdFill(3);
  EXPECT_NEAR(pump->FillImageValue * 10, 4.0f, 0.05f);
  ASSERT_TRUE(stepUntil([&] { return Prefs::GetInt("Coins") == 116; }, 2)) << "4 kg paid";
}

// FILL on a car still rolling in does nothing; once its driver waits, the fill holds the
// car for as long as it takes, well past the countdown, and it is paid for in the end.
TEST_F(FuelVisit, ACarRollingInCannotBeFilledAndACarBeingFilledDoesNotGiveUp) {
  ASSERT_TRUE(walkTo(kServeSpot));
  lookAtObject(find("PetrolPipe"));
  ASSERT_TRUE(press("PertolPipeBtn"));
  run(0.7);
  GameObject* car = spawner->lastSpawned();
  ASSERT_NE(car, nullptr);
  auto* visit = car->GetComponent<CarManager>();
  ASSERT_TRUE(stepUntil(
      [&] {
        walker->lookAt(tankOf(car)->transform().position());
        return shown("PetrolFillBtn");
      },
      30))
      << "the tank comes within reach";
  ASSERT_FALSE(visit->WaitingForService()) << "still rolling in, or its driver still inside";
  ASSERT_TRUE(press("PetrolFillBtn"));
  run(1.1);
  EXPECT_FALSE(shown("PetrolFillerPannel"));
  EXPECT_FALSE(pump->petrolfillingstart);

  ASSERT_TRUE(stepUntil([&] { return visit->WaitingForService(); }, 10));
  lookAtObject(tankOf(car));
  seedForSmallestOrder();
  ASSERT_TRUE(press("PetrolFillBtn"));
  run(1.1);
  ASSERT_TRUE(shown("PetrolFillerPannel"));
  const Vec3 standing = car->transform().position();
  run(pump->CarTimeToWait + 5);
  EXPECT_EQ(Prefs::GetInt("rp"), 10) << "it did not give up";
  EXPECT_TRUE(visit->Gasstationstop);
  EXPECT_LT(Distance(car->transform().position(), standing), 0.05f);
  holdFill(3);
  EXPECT_TRUE(stepUntil([&] { return Prefs::GetInt("Coins") == 108; }, 2));
}

// A car gives up while the short tank's offer is open: the offer closes with it, and the
// next car is neither sent away nor fined.
TEST_F(FuelVisit, AnOfferOutlivesNoCar) {
  Prefs::SetInt("petrol", 1);
  GameObject* first = carReadyToFill();
  ASSERT_NE(first, nullptr);
  auto* visit = first->GetComponent<CarManager>();
  ASSERT_TRUE(press("PetrolFillBtn"));
  ASSERT_TRUE(shown("GasRewardVideoPannel"));
  ASSERT_TRUE(stepUntil([&] { return !visit->WaitingForService(); }, pump->CarTimeToWait + 2)) << "it gives up";
  EXPECT_EQ(Prefs::GetInt("rp"), 0) << "10 for giving up";
  EXPECT_FALSE(shown("GasRewardVideoPannel")) << "the offer went with the car";
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_FALSE(shown("CarWaitingImg"));
  EXPECT_FALSE(press("GasNoThanksBtn"));

  CarManager* next = nextCarWaiting(first, 60);
  ASSERT_NE(next, nullptr);
  run(3);
  EXPECT_TRUE(next->WaitingForService()) << "the next car is not sent away";
  EXPECT_TRUE(shown("CarWaitingImg"));
  EXPECT_EQ(Prefs::GetInt("rp"), 0) << "nor fined";
}

// The statistics after a fuel visit played through the pump: the coins by source match what
// was paid, the gas sold and the car served are counted for the visit and for all time, the
// pause menu's panel shows them, and the chart's bar for this minute stands at full height.
// A car that then waits out its countdown is counted lost.
TEST_F(FuelVisit, StatisticsCountTheFuelVisitAndTheCarThatGaveUp) {
  Prefs::SetInt("StatEarnedFuel", 40);  // an earlier visit's
  GameObject* first = carReadyToFill();
  ASSERT_NE(first, nullptr);
  seedOrder(2);
  const int before = Prefs::GetInt("Coins");
  ASSERT_TRUE(press("PetrolFillBtn"));
  run(1.1);
  holdFill(6);
  ASSERT_TRUE(stepUntil([&] { return Prefs::GetInt("Coins") > before; }, 3));
  const int paid = Prefs::GetInt("Coins") - before;
  ASSERT_EQ(paid, 16) << "4 kg at 4 coins";

  const StationStats::Figures& visit = StationStats::Visit();
  EXPECT_EQ(visit.of(CoinSource::Fuel), paid);
  EXPECT_EQ(visit.earnedTotal(), paid) << "nothing earned from elsewhere";
  EXPECT_EQ(visit.of(Tally::GasKgSold), 4);
  EXPECT_EQ(visit.of(Tally::CarsServed), 1);
  EXPECT_EQ(visit.of(Tally::CarsLost), 0);
  EXPECT_GT(visit.secondsPlayed, 5);
  EXPECT_EQ(StationStats::AllTime().of(CoinSource::Fuel), 40 + paid);
  EXPECT_EQ(Prefs::GetInt("StatGasKgSold"), 4);

  run(1.5);
  ASSERT_TRUE(press("PauseBtn"));
  run(1.0);
  ASSERT_TRUE(press("StatsBtn"));
  EXPECT_TRUE(shown("StatsPannel"));
  const std::string visitColumn = find("StatsVisit")->GetComponent<ui::Text>()->text;
  EXPECT_EQ(visitColumn.substr(0, visitColumn.find('\n', visitColumn.find('\n') + 1)), "$16\n$16")
      << "earned in all, then from fuel";
  EXPECT_NE(find("StatsAllTime")->GetComponent<ui::Text>()->text.find("$56"), std::string::npos);
  EXPECT_NE(find("StatsVisit")->GetComponent<ui::Text>()->text.find("4 KG"), std::string::npos);
  auto* panel = find("PauseCanvas")->GetComponent<StatisticsPanel>();
  ASSERT_FALSE(panel->bars().empty());
  const float full = find("StatsChart")->GetComponent<ui::RectTransform>()->sizeDelta.y;
  EXPECT_NEAR(panel->bars().back()->GetComponent<ui::RectTransform>()->sizeDelta.y, full, 0.01f)
      << "the only minute with earnings is the tallest bar";
  ASSERT_TRUE(press("StatsBackBtn"));
  ASSERT_TRUE(press("ResumeBtn"));

  // The next car is left to wait out its countdown.
  CarManager* next = nextCarWaiting(first, 60);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(stepUntil([&] { return !next->WaitingForService(); }, pump->CarTimeToWait + 2));
  EXPECT_EQ(StationStats::Visit().of(Tally::CarsLost), 1);
  EXPECT_EQ(Prefs::GetInt("StatCarsLost"), 1);
}

}  // namespace
}  // namespace station_test
