// The wash's rules one at a time on the real station: what the buy button does at level 9
// and what declining does; the doors and the zone after a restart; and, with a wash car
// waiting and the gun in hand, a fuel car sprayed, the door bonus at 0.91, a car out of
// patience, and the gun put back with the water running.
#include "game/wash/door_open.h"
#include "game/wash/water_mode_unlock_handler.h"
#include "kits/vehicle/vehicle_ai.h"
#include "tests/scenes/station/wash/wash_fixture.h"

namespace station_test {
namespace {

class WashRules : public WashTest {
 protected:
  // A bought wash, a wash car standing in the bay and the player beside it with the gun.
  CarManager* gunBesideWashCar() {
    start({{"WaterModeUnlock", 1}});
    EXPECT_TRUE(walkTo({96.4f, 0, 113.2f}));
    CarManager* car = waitForWashCar();
    if (!car) return nullptr;
    face(find("WaterTank")->transform().position());
    EXPECT_TRUE(press("WaterGunBtn"));
    EXPECT_TRUE(walkTo(car->transform().position() + Vec3{-2.8f, 0, 0.5f}));
    return car;
  }
  // The view turns in the controller's Update; the jet's rays of that frame may still go
  // the old way, so a second frame makes sure they follow.
  void aimAt(Vec3 point) {
    face(point);
    rt.step(kFrame);
  }
  // The hull's side low down behind the mud, so the jet meets the car itself.
  void aimAtBody(CarManager& car) { aimAt(car.transform().TransformPoint({-1.0f, 0.45f, -1.75f})); }
};

TEST_F(WashRules, LevelNineWithPlentyOfCoinsBuysNothingAndNoClosesTheOffer) {
  start({{"level", 9}, {"Coins", 50000}});
  ASSERT_TRUE(walkTo({91.5f, 0, 91.2f}));
  run(0.6);
  ASSERT_TRUE(shown("UnLockPanne"));
  ASSERT_TRUE(press("WashBuyBtn"));
  run(0.6);
  EXPECT_EQ(Prefs::GetInt("WaterModeUnlock"), 0);
  EXPECT_EQ(coins(), 50000);
  EXPECT_TRUE(shown("UnLockPanne")) << "the panel stays open";
  EXPECT_FALSE(shown("CongrautalotioNpANNEL"));

  ASSERT_TRUE(press("WashNoBtn"));
  run(0.6);
  EXPECT_FALSE(shown("UnLockPanne"));
  EXPECT_TRUE(shown("UnlockTrigeer")) << "the zone stays for another try";
}

TEST_F(WashRules, TooFewCoinsAtLevelTenBuysNothing) {
  start({{"level", 10}, {"Coins", 999}});
  WaterModeUnlockHandler::instance->Unlock();
  EXPECT_EQ(Prefs::GetInt("WaterModeUnlock"), 0);
  EXPECT_EQ(coins(), 999);
}

TEST_F(WashRules, AfterARestartTheDoorsStandOpenAndTheZoneIsGone) {
  start({{"WaterModeUnlock", 1}});
  run(0.15);
  for (const char* name : {"WashDoorLeft", "WashDoorRight"}) {
    GameObject* door = find(name);
    Quat open = Quat::Euler(door->GetComponent<DoorOpen>()->Rot);
    EXPECT_LT(Angle(door->transform().localRotation(), open), 0.5f) << name << " open within 0.1 s";
  }
  EXPECT_FALSE(shown("UnlockTrigeer"));
}

TEST_F(WashRules, LockedTheDoorsStayShutAndTheTankOffersNoGun) {
  start({{"level", 10}, {"Coins", 5000}});
  run(3);
  EXPECT_LT(Angle(find("WashDoorLeft")->transform().localRotation(), Quat::identity()), 0.5f);
  ASSERT_TRUE(walkTo({96.4f, 0, 113.2f}));
  face(find("WaterTank")->transform().position());
  EXPECT_FALSE(shown("WaterGunBtn"));
}

TEST_F(WashRules, SprayingAFuelCarDoesNothingToIt) {
  CarManager* washing = gunBesideWashCar();
  ASSERT_NE(washing, nullptr);
  // A fuel car in the jet's way, at the pump's pace: its countdown runs.
  GameObject* fuel = CarSpawnHandler::instance->Cars[0].build();
  fuel->transform().setPosition(washing->transform().position() + Vec3{-1.2f, 0, -6});
  auto* visit = fuel->GetComponent<CarManager>();
  fuel->GetComponent<kits::VehicleAI>()->mode = kits::VehicleAI::Mode::Chase;
  visit->setEnabled(true);
  rt.step(kFrame);
  visit->TimerBG->SetActive(true);
  visit->StartCoroutine(visit->Timer());
  ASSERT_TRUE(press("WaterButton"));
  face(fuel->transform().TransformPoint({0, 0.6f, 0}));
  const float waiting = visit->TimeToWait;
  run(2.5);
  EXPECT_TRUE(visit->TimerBG->activeSelf()) << "the fuel car's countdown is not stopped";
  EXPECT_LT(visit->TimeToWait, waiting);
  EXPECT_NE(wash->WashCar.get(), fuel);
  EXPECT_EQ(progress(), 0);
}

TEST_F(WashRules, ADoorHitAtNinetyOnePercentFillsUpAndTheNextHitOnTheCarCompletes) {
  CarManager* car = gunBesideWashCar();
  ASSERT_NE(car, nullptr);
  aimAtBody(*car);  // before the water runs, so no stray frame washes the mud off
  ASSERT_TRUE(press("WaterButton"));
  rt.step(kFrame);
  ASSERT_TRUE(shown("LeftDoorMud"));
  const int coinsBefore = coins();
  wash->FillImg->fillAmount = 0.91f;
  aimAt(find("LeftDoorMud")->transform().position());
  EXPECT_FLOAT_EQ(progress(), 1.0f) << "0.91 + 0.3 is full, never more";
  EXPECT_EQ(coins(), coinsBefore) << "the door ray alone does not complete";
  aimAtBody(*car);
  EXPECT_EQ(coins(), coinsBefore + 30);
  EXPECT_FALSE(wash->Wash);
  EXPECT_FALSE(aim->WaterGunPick);
}

TEST_F(WashRules, ACarOutOfPatienceIsNeitherCompletedNorPaid) {
  CarManager* car = gunBesideWashCar();
  ASSERT_NE(car, nullptr);
  car->StopAllCoroutines();
  car->TimeToWait = 0;
  wash->FillImg->fillAmount = 0.95f;
  const int coinsBefore = coins(), rpBefore = Prefs::GetInt("rp");
  ASSERT_TRUE(press("WaterButton"));
  aimAtBody(*car);
  run(1);
  EXPECT_EQ(coins(), coinsBefore);
  EXPECT_EQ(Prefs::GetInt("rp"), rpBefore);
  EXPECT_TRUE(wash->Wash) << "the water runs on; nothing completed";
  EXPECT_TRUE(car->Gasstationstop);
}

TEST_F(WashRules, PuttingTheGunBackWithTheWaterOnTurnsTheWaterOff) {
  CarManager* car = gunBesideWashCar();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(press("WaterButton"));
  ASSERT_TRUE(walkTo({96.4f, 0, 113.2f}));
  face(find("WaterTank")->transform().position());
  ASSERT_TRUE(press("WaterGunBtn")) << "the same button puts the gun back";
  run(0.2);
  EXPECT_FALSE(aim->WaterGunPick);
  EXPECT_FALSE(wash->Wash);
  EXPECT_FALSE(shown("WaterParicel"));
  EXPECT_EQ(find("WaterButton")->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->text, "OFF");
}

}  // namespace
}  // namespace station_test
