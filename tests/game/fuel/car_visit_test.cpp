// The car visit on the test road: arrival at the pump, the driver's way out and back in,
// the countdown and giving up, halting for the player and behind another car, trash
// counting and the end of the road.
#include "fuel_fixture.h"

#include "engine/core/log.h"
#include "game/frontend/sound/sound_manager.h"

namespace fuel_test {
namespace {

using CarVisit = FuelTest;

TEST_F(CarVisit, ArrivalHaltsTheCarHonksAndLetsTheDriverOutThroughItsClips) {
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 15));
  EXPECT_EQ(horns(), 1);
  EXPECT_TRUE(carWaitingImg->activeSelf());
  EXPECT_FLOAT_EQ(carWaitingFill->fillAmount, 1.0f);
  EXPECT_TRUE(car.visit->TimerBG->activeSelf());
  EXPECT_EQ(task(), "Car Has Arrive Go and Fill GAS");
  EXPECT_TRUE(car.driver->DealDone);
  EXPECT_EQ(car.ai->mode, kits::VehicleAI::Mode::Chase);
  EXPECT_FALSE(car.visit->AD->enabled()) << "the engine is off while the car stands";
  EXPECT_TRUE(path->ShowHelpPath) << "the first car shows the way to the fuel pipe";
  EXPECT_EQ(path->EndPos.get(), &petrolPipe->transform());

  // One second after arriving the driver climbs out; its Idle event lets it stand.
  const float arrived = now();
  ASSERT_TRUE(stepUntil([&] { return car.visit->CarPetrolFiller->activeSelf(); }, 2));
  EXPECT_NEAR(now() - arrived, 1.0f, 0.03f);
  ASSERT_TRUE(stepUntil([&] { return car.driver->GetComponent<Rigidbody>() != nullptr; }, 3));
  EXPECT_TRUE(car.driver->GetComponent<CapsuleCollider>()->enabled());
  run(0.2f);
  EXPECT_NEAR(car.driver->transform().eulerAngles().y, 270.0f, 0.5f) << "turned to (0, -90, 0)";
  EXPECT_LT(car.ai->speed(), 0.01f);
  const float z = car.root->transform().position().z;
  EXPECT_GT(z + 2.1f, kPumpZ - 4 + 1) << "the hull stands well inside the pump zone";
  EXPECT_LT(z, kPumpZ);
  run(5);
  EXPECT_FLOAT_EQ(car.root->transform().position().z, z) << "a waiting car never creeps";
  EXPECT_EQ(horns(), 1);
}

// Giving up after N + 1 seconds, for N = 0 and N = 3.
class GiveUp : public FuelTest, public ::testing::WithParamInterface<int> {};

TEST_P(GiveUp, TheCountdownRunsOutAfterNPlusOneSecondsAndCostsTenReputation) {
  const int n = GetParam();
  pump->CarTimeToWait = static_cast<float>(n);
  Prefs::SetInt("rp", 50);
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->CarPetrolFiller->activeSelf(); }, 15));
  const float out = now();
  ASSERT_TRUE(stepUntil([&] { return pref("rp") != 50; }, static_cast<float>(n) + 3));
  EXPECT_NEAR(now() - out, static_cast<float>(n) + 1, 0.03f);
  EXPECT_EQ(pref("rp"), 40);
  EXPECT_FALSE(car.visit->TimerBG->activeSelf());
  EXPECT_FALSE(car.visit->CarPetrolFiller->activeSelf());
  EXPECT_FALSE(carWaitingImg->activeSelf());
  EXPECT_EQ(task(), "");
  EXPECT_TRUE(pump->CarGo) << "the driver's way in ends the stop at the pump";

  // The driver gets in through its clips; Drive sends the car to the end of the road.
  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return car.driver->DealDone && car.ai->mode == kits::VehicleAI::Mode::FollowWaypoints; }, 5));
  EXPECT_FALSE(car.driver->GetComponent<CapsuleCollider>()->enabled());
  ASSERT_TRUE(stepUntil([&] { return !root; }, 40)) << "removed at EndPos";
  EXPECT_EQ(spawner->ActiveCars, 0);
  EXPECT_EQ(pref("rp"), 40) << "given up once";
}
INSTANTIATE_TEST_SUITE_P(WaitingTimes, GiveUp, ::testing::Values(0, 3));

// At quit the sound manager ends before the pump zone, whose end sends the waiting car its
// exit: the car starts its engine again without asking for a manager that is gone.
TEST_F(CarVisit, ACarLeftAtThePumpWhenTheGameEndsAsksNoEndedSoundManager) {
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 15));
  ASSERT_NE(SoundManager::Instance(), nullptr);
  Destroy(&SoundManager::Instance()->gameObject());
  run(kFrame);
  ASSERT_TRUE(SoundManager::quitting());
  LogCapture log;
  Destroy(GameObject::Find("PumpZone"));
  run(kFrame);
  EXPECT_FALSE(car.visit->Gasstationstop) << "the car heard its exit";
  EXPECT_TRUE(car.visit->AD->enabled()) << "its engine runs again";
  EXPECT_FALSE(log.contains("already destroyed on application quit"));
}

TEST_F(CarVisit, HaltsForThePlayerWithAHornAndDrivesOnWhenThePlayerStepsAway) {
  player->transform().setPosition({0, 0, 25});
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->PlayerStopped; }, 10));
  EXPECT_EQ(horns(), 1);
  ASSERT_TRUE(stepUntil([&] { return car.ai->speed() == 0; }, 3));
  const float z = car.root->transform().position().z;
  EXPECT_LT(z, 25 - 2.1f) << "the car stops short of the player";
  run(2);
  EXPECT_EQ(car.root->transform().position().z, z);

  player->transform().setPosition({12, 0, 25});
  ASSERT_TRUE(stepUntil([&] { return car.ai->speed() > 0; }, 1));
  EXPECT_FALSE(car.visit->PlayerStopped);
  EXPECT_TRUE(car.visit->AD->enabled());
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 10)) << "and reaches the pump";
}

// The player halts a car on its way in just before the pump and steps aside: it comes into
// the zone slowly, and still stands where a car that drove in at speed stands (there the hose
// reaches its tank from beside it), not metres short.
TEST_F(CarVisit, ACarHaltedJustBeforeThePumpStillPullsUpToIt) {
  pump->CarTimeToWait = 0;
  CarParts first = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return first.visit->WaitingForService(); }, 15));
  const float atSpeed = first.root->transform().position().z;
  Handle<GameObject> firstRoot(first.root);
  ASSERT_TRUE(stepUntil([&] { return !firstRoot; }, 40));

  pump->CarTimeToWait = 10;
  player->transform().setPosition({0, 0, kPumpZ - 4});
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->PlayerStopped && car.ai->speed() == 0; }, 15));
  ASSERT_FALSE(car.visit->Gasstationstop) << "halted before the zone";
  player->transform().setPosition({12, 0, kPumpZ});
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 5));
  ASSERT_LT(car.ai->speed(), 0.6f * car.ai->maxSpeed) << "came in slowly";
  ASSERT_TRUE(stepUntil([&] { return car.visit->WaitingForService(); }, 3));
  run(1);
  EXPECT_LT(car.ai->speed(), 0.01f);
  EXPECT_NEAR(car.root->transform().position().z, atSpeed, 1.0f);
  EXPECT_EQ(car.ai->mode, kits::VehicleAI::Mode::Chase);
}

TEST_F(CarVisit, ACarAtThePumpStaysPutWhenThePlayerWalksOff) {
  CarParts car = carWaitingAtPump();
  const Vec3 front = car.root->transform().TransformPoint({0, 0, 3});
  player->transform().setPosition(front);
  run(0.1f);
  EXPECT_TRUE(car.visit->PlayerStopped);
  player->transform().setPosition({12, 0, kPumpZ});
  run(1);
  EXPECT_EQ(car.ai->mode, kits::VehicleAI::Mode::Chase);
  EXPECT_TRUE(car.visit->PlayerStopped) << "released only by the driver's Drive";
  EXPECT_LT(car.ai->speed(), 0.01f);
}

// The player steps in front of the car at the pump and walks off while it stands there; on
// its way out a truck crosses its nose and goes. The hold the player left ends with the stop:
// the car drives on behind the truck to the end of the road, and the next one can come.
TEST_F(CarVisit, AHoldLeftWhileAtThePumpEndsWithTheStopSoACarPassingInFrontReleasesIt) {
  pump->CarTimeToWait = 1;
  CarParts car = carWaitingAtPump();
  player->transform().setPosition(car.root->transform().TransformPoint({0, 0, 3}));
  run(0.1f);
  ASSERT_TRUE(car.visit->PlayerStopped);
  player->transform().setPosition({12, 0, kPumpZ});
  ASSERT_TRUE(stepUntil([&] { return car.ai->mode == kits::VehicleAI::Mode::FollowWaypoints; }, 10));
  EXPECT_FALSE(car.visit->PlayerStopped) << "the player walked off before the car left";

  // The truck stands across the road ahead of the car, then drives off the road.
  GameObject* truck = GameObject::Create("Truck");
  truck->setTag("Car");
  truck->AddComponent<BoxCollider>()->size = {6, 2, 2};
  truck->transform().setPosition({0, 1, kPumpZ + 12});
  ASSERT_TRUE(stepUntil([&] { return car.visit->isStopped; }, 10)) << "the car halts behind the truck";
  ASSERT_TRUE(stepUntil([&] { return car.ai->speed() == 0; }, 3));
  truck->transform().setPosition({40, 1, kPumpZ + 12});
  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return car.ai->speed() > 0; }, 1)) << "the truck gone, the car drives on";
  ASSERT_TRUE(stepUntil([&] { return !root; }, 40)) << "removed at EndPos";
  EXPECT_EQ(spawner->ActiveCars, 0);
}

TEST_F(CarVisit, ACarQueuedBehindTheOneAtThePumpHaltsAndFollowsWhenItLeaves) {
  pump->CarTimeToWait = 4;
  CarParts first = carWaitingAtPump();
  CarParts second = placeCar(5);
  ASSERT_TRUE(stepUntil([&] { return second.visit->isStopped; }, 10));
  ASSERT_TRUE(stepUntil([&] { return second.ai->speed() == 0; }, 3));
  EXPECT_FALSE(first.visit->isStopped) << "the car ahead is not held by the one behind";
  const float gap = first.root->transform().position().z - second.root->transform().position().z;
  EXPECT_GT(gap, 4.2f) << "no overlap";

  // The first gives up and drives off; the second follows and stops at the pump itself.
  Handle<GameObject> firstRoot(first.root);
  ASSERT_TRUE(stepUntil([&] { return second.visit->Go; }, 15));
  EXPECT_FALSE(second.visit->isStopped);
  ASSERT_TRUE(stepUntil([&] { return second.visit->Gasstationstop; }, 10));
  EXPECT_TRUE(second.driver->DealDone);
  ASSERT_TRUE(stepUntil([&] { return !firstRoot; }, 40));
}

TEST_F(CarVisit, EverySecondArrivalAsksForTrash) {
  pump->CarTimeToWait = 0;
  std::vector<int> requestsAfter;
  for (int i = 0; i < 4; ++i) {
    CarParts car = placeCar(10);
    Handle<GameObject> root(car.root);
    ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 15));
    requestsAfter.push_back(TrashHook::get().spawnRequests);
    ASSERT_TRUE(stepUntil([&] { return !root; }, 60));
  }
  EXPECT_EQ(requestsAfter, (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(TrashHook::get().Trashindex, 0);
}

TEST_F(CarVisit, ReenteringThePumpZoneAfterTheStopIsNoSecondArrival) {
  CarParts car = carWaitingAtPump();
  // Pushed out of the zone and back, as a shove would.
  car.root->transform().setPosition({0, 0, kPumpZ + 12});
  run(0.1f);
  EXPECT_FALSE(car.visit->Gasstationstop);
  car.root->transform().setPosition({0, 0, kPumpZ});
  run(0.1f);
  EXPECT_FALSE(car.visit->Gasstationstop);
  EXPECT_EQ(horns(), 1);
  EXPECT_EQ(TrashHook::get().Trashindex, 1);
}

TEST_F(CarVisit, WithFirstTimeCarSetNoGuidePathIsShown) {
  Prefs::SetInt("FirstTimeCar", 1);
  carWaitingAtPump();
  EXPECT_FALSE(path->ShowHelpPath);
}

TEST_F(CarVisit, AWashCarThatGaveUpIsCountedOutAtTheEndOfTheRoad) {
  pump->CarTimeToWait = 0;
  Prefs::SetInt("rp", 30);
  placeWashZone(8);

  CarParts car = placeCar(50, true);
  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 15));
  EXPECT_TRUE(washCarWaitingImg->activeSelf());
  EXPECT_FALSE(carWaitingImg->activeSelf());
  EXPECT_EQ(task(), "Car For Wash Is Arrive Go And Wash");
  EXPECT_FALSE(path->ShowHelpPath) << "a wash car never shows the guide path";
  ASSERT_TRUE(stepUntil([&] { return pref("rp") == 20; }, 5));
  EXPECT_FALSE(washCarWaitingImg->activeSelf());
  EXPECT_EQ(spawner->ActiveWashCars, 1) << "giving up alone does not count the car out";
  ASSERT_TRUE(stepUntil([&] { return !root; }, 60));
  EXPECT_EQ(spawner->ActiveWashCars, 0) << "the end of the road does, so the next wash car can come";
}

// A wash car gives up and drives out of its bay; the player steps in front of it there and
// walks off. The car is no longer at its stop, so it drives on to the end of the road.
TEST_F(CarVisit, AWashCarThatGaveUpDrivesOnOutOfItsBayWhenThePlayerStepsAside) {
  pump->CarTimeToWait = 0;
  placeWashZone(30);

  CarParts car = placeCar(50, true);
  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 15));
  ASSERT_TRUE(stepUntil([&] { return car.ai->mode == kits::VehicleAI::Mode::FollowWaypoints; }, 10));
  EXPECT_FALSE(car.visit->Gasstationstop) << "driving off ends the stop";
  player->transform().setPosition(car.root->transform().TransformPoint({0, 0, 6}));
  ASSERT_TRUE(stepUntil([&] { return car.visit->PlayerStopped; }, 2));
  ASSERT_TRUE(stepUntil([&] { return car.ai->speed() == 0; }, 3));
  ASSERT_LT(car.root->transform().position().z, 70 + 15.0f) << "halted still inside the bay";
  player->transform().setPosition({12, 0, 70});
  ASSERT_TRUE(stepUntil([&] { return car.ai->speed() > 0; }, 1)) << "the player gone, the car drives on";
  ASSERT_TRUE(stepUntil([&] { return !root; }, 60)) << "removed at EndPos";
  EXPECT_EQ(spawner->ActiveWashCars, 0);
}

// A wash car gives up in its bay: its driver gets in through the fuel car's way, which ends
// the stop of the next car at the pump on its first step there. That car still stands with
// its driver out until it is served or gives up: the player stepping in front of it and
// walking off does not send it away with its marker still up and its countdown frozen.
TEST_F(CarVisit, ACarAtThePumpAfterAWashCarGaveUpWaitsThereUntilItGivesUp) {
  pump->CarTimeToWait = 0;
  placeWashZone(8);
  CarParts washCar = placeCar(50, true);
  ASSERT_TRUE(stepUntil([&] { return washCar.visit->Gasstationstop; }, 15));
  ASSERT_TRUE(stepUntil([&] { return pump->CarGo; }, 5)) << "the wash car gave up";

  pump->CarTimeToWait = 6;
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->WaitingForService(); }, 20));
  ASSERT_LT(car.ai->speed(), 0.01f);
  const Vec3 stop = car.root->transform().position();
  player->transform().setPosition(car.root->transform().TransformPoint({0, 0, 3}));
  run(0.1f);
  ASSERT_TRUE(car.visit->PlayerStopped);
  player->transform().setPosition({12, 0, kPumpZ});
  run(2);
  EXPECT_EQ(car.root->transform().position().z, stop.z) << "the car waits at the pump";
  EXPECT_TRUE(car.visit->WaitingForService());
  EXPECT_TRUE(carWaitingImg->activeSelf());
  EXPECT_LT(carWaitingFill->fillAmount, 0.9f) << "the marker's gauge runs down with the countdown";

  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return !car.visit->WaitingForService(); }, 8)) << "gives up";
  EXPECT_FALSE(carWaitingImg->activeSelf());
  EXPECT_EQ(car.root->transform().position().z, stop.z) << "still there while its driver gets in";
  ASSERT_TRUE(stepUntil([&] { return !root; }, 40)) << "then drives to the end of the road";
  EXPECT_EQ(spawner->ActiveCars, 0);
}

TEST_F(CarVisit, AWashedCarIsCountedOutOnceAndRemovedFifteenSecondsLater) {
  CarParts car = placeCar(10, true);
  spawner->ActiveWashCars = 1;
  Handle<GameObject> root(car.root);
  car.visit->PlayerGetInn();
  EXPECT_EQ(spawner->ActiveWashCars, 0);
  spawner->ActiveWashCars = 1;  // the next wash car is on its way
  run(14.9f);
  EXPECT_TRUE(root);
  run(0.2f);
  EXPECT_FALSE(root);
  EXPECT_EQ(spawner->ActiveWashCars, 1) << "the washed car was counted out already";
}

}  // namespace
}  // namespace fuel_test
