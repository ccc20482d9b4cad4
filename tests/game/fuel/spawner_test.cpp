// The spawn loop: the pole, the one-second poll, the 40-second gate shared by both kinds,
// fuel cars before wash cars, and several loops sharing one gate.
#include "fuel_fixture.h"

namespace fuel_test {
namespace {

// Templates that only count what the spawner made; their car visit starts switched off.
class SpawnLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::install(store.get());
    Random::seed(3);
    GameObject* at = GameObject::Create("Pos");
    at->transform().setPosition({5, 0, 7});
    at->transform().setEulerAngles({0, 90, 0});
    spawner = GameObject::Create("Spawner")->AddComponent<CarSpawnHandler>();
    spawner->Pos = &at->transform();
    spawner->Cars = {kind("FuelA"), kind("FuelB")};
    spawner->WashCars = {kind("Wash")};
    rt.step(kFrame);
  }
  void TearDown() override { Prefs::install(nullptr); }

  ObjectTemplate kind(const std::string& name) {
    return {name, [this, name] {
              GameObject* go = GameObject::Create(name);
              go->AddComponent<CarManager>()->setEnabled(false);
              made.push_back({name, Time::time()});
              return go;
            }};
  }
  void start() { spawner->StartCoroutine(spawner->SpawnCars()); }
  void run(float seconds) { rt.runFor(seconds, kFrame); }
  int count(const std::string& prefix) const {
    int n = 0;
    for (auto& [name, at] : made) n += name.rfind(prefix, 0) == 0;
    return n;
  }

  struct Made {
    std::string name;
    float at;
  };
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
  CarSpawnHandler* spawner = nullptr;
  std::vector<Made> made;
};

TEST_F(SpawnLoop, WithThePoleOffNothingComesUntilTheFirstPassAfterItGoesOn) {
  start();
  run(10);
  EXPECT_TRUE(made.empty());
  Prefs::SetInt("Handle", 1);
  const float on = Time::time();
  run(1.05f);
  ASSERT_EQ(made.size(), 1u) << "the next poll, within a second";
  EXPECT_LE(made[0].at - on, 1.0f);
  GameObject* car = spawner->lastSpawned();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->GetComponent<CarManager>()->enabled()) << "the spawner switches the car visit on";
  EXPECT_EQ(car->transform().position(), (Vec3{5, 0, 7}));
  EXPECT_NEAR(car->transform().eulerAngles().y, 90, 0.01f);
  EXPECT_EQ(spawner->ActiveCars, 1);
  EXPECT_FALSE(spawner->Spawn);
}

TEST_F(SpawnLoop, FuelCarsComeFirstAndTheGateKeepsSpawnsFortySecondsApart) {
  Prefs::SetInt("Handle", 1);
  Prefs::SetInt("WaterModeUnlock", 1);
  start();
  run(0.05f);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(count("Fuel"), 1) << "a fuel car is always tried first";

  // The fuel car is still on the road when the gate opens: the wash car comes, never a
  // second fuel car.
  run(39.9f);
  EXPECT_EQ(made.size(), 1u);
  run(0.2f);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].name, "Wash");
  EXPECT_NEAR(made[1].at - made[0].at, 40, 0.03f);
  EXPECT_EQ(spawner->ActiveWashCars, 1);

  // Both kinds alive: the loop only polls. When the fuel car leaves, the next pass spawns.
  run(45);
  EXPECT_EQ(made.size(), 2u);
  spawner->ActiveCars = 0;
  run(1.05f);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(count("Fuel"), 2);
}

TEST_F(SpawnLoop, WithTheWashLockedOnlyFuelCarsCome) {
  Prefs::SetInt("Handle", 1);
  start();
  run(0.05f);
  run(100);
  EXPECT_EQ(made.size(), 1u) << "the fuel car is still about and the wash is locked";
  spawner->ActiveCars = 0;
  run(1.05f);
  EXPECT_EQ(count("Fuel"), 2);
  EXPECT_EQ(count("Wash"), 0);
}

TEST_F(SpawnLoop, TurningThePoleOffStopsNewArrivalsButLeavesTheCarsOnTheRoad) {
  Prefs::SetInt("Handle", 1);
  start();
  run(0.05f);
  Handle<GameObject> first(spawner->lastSpawned());
  Prefs::SetInt("Handle", 0);
  spawner->ActiveCars = 0;
  run(60);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_TRUE(first);
}

TEST_F(SpawnLoop, ASecondLoopSharesTheGate) {
  Prefs::SetInt("Handle", 1);
  start();
  start();
  EXPECT_EQ(spawner->loopsStarted(), 2);
  run(0.05f);
  EXPECT_EQ(made.size(), 1u) << "one gate for both loops";
  spawner->ActiveCars = 0;
  run(39.9f);
  EXPECT_EQ(made.size(), 1u);
  run(0.2f);
  EXPECT_EQ(made.size(), 2u);
}

TEST_F(SpawnLoop, AnEmptyListSpawnsNothingAndKeepsPolling) {
  Prefs::SetInt("Handle", 1);
  spawner->Cars.clear();
  LogCapture log;
  start();
  run(5);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(log.count("CarSpawnHandler has no car templates of this kind; nothing spawned."), 1);
  spawner->Cars = {kind("FuelA")};
  run(1.05f);
  EXPECT_EQ(made.size(), 1u);
}

}  // namespace
}  // namespace fuel_test
