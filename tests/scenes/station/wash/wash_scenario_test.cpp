// The whole wash on the real station, played as a player plays it: at level 10 with the
// price in coins the player walks into the unlock zone and buys the wash, the bay's doors
// swing open; a wash car arrives dirty and waits; the player takes the water gun from its
// tank, walks into the bay, turns the water on and sweeps the jet over the car from both
// sides; the washed share of the car's mask rises, the mud on its doors comes off, the car
// completes at 92 percent, pays 30 coins and 20 "rp" and drives off, and the gun is back.
#include <cstdio>

#include "engine/core/engine.h"
#include "game/fuel/car_in_out.h"
#include "game/wash/door_open.h"
#include "kits/mesh_paint/paintable_texture.h"
#include "tests/scenes/station/wash/wash_fixture.h"

namespace station_test {
namespace {

constexpr int kPrice = 1000;

class WashScenario : public WashTest {
 protected:
  // Sweeps the jet along the car's near side from where the player stands: aimed at the
  // car's middle, then left and right in bands from the sill up to the waist and over the top.
  void sweepSide(CarManager& car) {
    for (float h : {0.45f, 0.8f, 1.05f}) {
      face(car.transform().TransformPoint({0, h, 0}) + (playerPos() - car.transform().position()) * 0.45f);
      look(-55, 0, 1.0);
      look(110, 0, 2.0);
      look(-55, 0, 1.0);
      if (!washCar() || !wash->Wash) return;
    }
  }
  // The car's end from in front of it: across, a little lower, across again.
  void sweepEnd(CarManager& car, float z) {
    face(car.transform().TransformPoint({0, 0.6f, z}));
    look(-40, 0, 0.7);
    look(80, -8, 1.4);
    look(-80, 0, 1.4);
    look(40, 8, 0.7);
  }
};

TEST_F(WashScenario, BoughtAtLevelTenThenACarWashedCleanPaysAndDrivesOff) {
  start({{"level", 10}, {"Coins", kPrice}, {"rp", 0}});
  GameObject* zone = find("UnlockTrigeer");
  ASSERT_TRUE(zone->activeInHierarchy()) << "the chain is done: the unlock zone is out";
  GameObject* leftDoor = find("WashDoorLeft");
  const Quat closed = leftDoor->transform().localRotation();

  // Into the zone: the offer comes up; buy it.
  ASSERT_TRUE(walkTo({91.5f, 0, 91.2f}));
  run(0.6);
  ASSERT_TRUE(shown("UnLockPanne"));
  ASSERT_TRUE(press("WashBuyBtn"));
  EXPECT_EQ(Prefs::GetInt("WaterModeUnlock"), 1);
  EXPECT_EQ(coins(), 0) << "the price was exactly the coins";
  EXPECT_FALSE(shown("UnlockTrigeer"));
  EXPECT_FALSE(shown("UnLockPanne"));
  EXPECT_TRUE(shown("CongrautalotioNpANNEL"));
  run(2.2);
  EXPECT_GT(Angle(leftDoor->transform().localRotation(), closed), 89.0f) << "the doors swing open";
  run(1.0);
  EXPECT_FALSE(shown("CongrautalotioNpANNEL")) << "the congratulation pops up, holds and goes";

  // Out of the way of the cars, to the tank; the next free spawn is a wash car.
  ASSERT_TRUE(walkTo({96.4f, 0, 113.2f}));
  CarManager* car = waitForWashCar();
  ASSERT_NE(car, nullptr) << "a wash car arrives once the wash is bought";
  const Vec3 stand = car->transform().position();
  EXPECT_NEAR(stand.x, 91.5f, 0.8f);
  EXPECT_GT(stand.z, 97.0f) << "it stands inside the bay";
  EXPECT_LT(stand.z, 109.0f);
  EXPECT_EQ(taskLine(), "Car For Wash Is Arrive Go And Wash");
  kits::ChangeCounter* counter = counterOf(*car);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->ratio(), 0) << "it arrives dirty";
  EXPECT_EQ(progress(), 0);

  face(find("WaterTank")->transform().position());
  ASSERT_TRUE(shown("WaterGunBtn"));
  ASSERT_TRUE(press("WaterGunBtn"));
  EXPECT_TRUE(aim->WaterGunPick);
  EXPECT_TRUE(shown("waterGun"));
  EXPECT_TRUE(shown("WashCanvas"));
  EXPECT_TRUE(shown("CarWashBoundry"));
  EXPECT_FALSE(shown("WaterGunTanki"));

  // Into the bay on the car's left; water on; sweep.
  ASSERT_TRUE(walkTo(stand + Vec3{-2.8f, 0, 0.5f})) << "from the tank round the wall's end into the bay";
  ASSERT_TRUE(press("WaterButton"));
  ASSERT_TRUE(wash->Wash);
  EXPECT_TRUE(shown("WaterParicel"));
  face(car->transform().TransformPoint({0, 0.7f, -1.7f}));
  run(0.3);
  EXPECT_FALSE(car->TimerBG->activeSelf()) << "the jet on the car stops its countdown";
  const float waitingAtStart = car->TimeToWait;
  sweepSide(*car);
  float left = counter->ratio();
  EXPECT_GT(left, 0.1f) << "a side's sweep washes a good share of the car";
  EXPECT_GT(progress(), left + 0.29f) << "and the left door's mud came off, 0.3 more";
  EXPECT_EQ(car->TimeToWait, waitingAtStart) << "the countdown no longer runs";
  EXPECT_EQ(find("LeftDoorMud")->activeSelf(), false);

  // Water off and on again keeps the progress.
  float before = progress();
  ASSERT_TRUE(press("WaterButton"));
  EXPECT_FALSE(wash->Wash);
  run(0.5);
  EXPECT_EQ(progress(), before);
  ASSERT_TRUE(press("WaterButton"));

  // The front, the right side and the back, until the wash completes.
  const int coinsBefore = coins(), rpBefore = Prefs::GetInt("rp");
  Handle<CarManager> alive(car);
  auto done = [&] { return !wash->Wash && !aim->WaterGunPick; };
  const Vec3 spots[] = {{-1.5f, 0, 4.4f}, {2.8f, 0, 0.5f}, {1.2f, 0, -4.4f}, {-2.8f, 0, -0.8f}};
  for (int round = 0; round < 2 && !done(); ++round)
    for (const Vec3& spot : spots) {
      if (done()) break;
      ASSERT_TRUE(walkTo(stand + spot)) << "to " << spot.x << " " << spot.z;
      if (std::abs(spot.x) > 2) sweepSide(*car);
      else sweepEnd(*car, spot.z > 0 ? 2.1f : -2.1f);
      std::printf("round %d at (%g, %g): washed %.3f, progress %.3f\n", round, spot.x, spot.z, counter->ratio(),
                  progress());
    }
  ASSERT_TRUE(done()) << "washed " << counter->ratio() << ", progress " << progress();
  EXPECT_GE(counter->ratio(), 0.3f);
  EXPECT_EQ(coins(), coinsBefore + 30);
  EXPECT_EQ(Prefs::GetInt("rp") + 100 * Prefs::GetInt("level"), rpBefore + 20 + 1000) << "20 rp for the wash";
  EXPECT_EQ(progress(), 0) << "the progress starts again for the next car";
  EXPECT_FALSE(shown("waterGun"));
  EXPECT_TRUE(shown("WaterGunTanki")) << "the gun is back on its tank";
  EXPECT_FALSE(shown("WashCanvas"));
  EXPECT_FALSE(shown("CarWashBoundry"));
  EXPECT_FALSE(car->Gasstationstop);

  // The driver gets in and the car drives off north out of the bay; gone 15 s later.
  run(4);
  ASSERT_TRUE(alive);
  EXPECT_GT(Distance(car->transform().position(), stand), 10.0f) << "it drives away";
  run(12);
  EXPECT_FALSE(alive) << "removed 15 seconds after its driver got in";
  EXPECT_EQ(CarSpawnHandler::instance->ActiveWashCars, 0);
}

}  // namespace
}  // namespace station_test
