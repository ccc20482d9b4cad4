// A car on its route halts at a stop by switching its AI to chase mode with no target; its
// driver's animator takes the driver out, lets it stand and brings it back, and the
// driver's Drive clip event sets the AI back to waypoint following: the car then resumes
// from where it stood and reaches the end of its road.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "kits/vehicle/vehicle_ai.h"

using namespace engine;
using kits::VehicleAI;

namespace {

const Vec3 kStopPoint{0, 0, 30};
const Vec3 kRoadEnd{0, 0, 80};
const Vec3 kSeat{0, 0, 0};
const Vec3 kBesideCar{-1.8f, 0, 0};

// The driver: flags set by the car, clip events that move it on, as a game's driver does.
class TestDriver : public Component {
  GS_COMPONENT(TestDriver)

 public:
  void CarOut() { anim()->SetBool("CarOut", true); }
  void CarIn() {
    anim()->SetBool("Idle", false);
    anim()->SetBool("CarIn", true);
  }
  void Idle() {
    anim()->SetBool("CarOut", false);
    anim()->SetBool("Idle", true);
    ++idles;
  }
  void Drive() {
    anim()->SetBool("CarIn", false);
    anim()->SetBool("Drive", true);
    transform().parent()->gameObject().GetComponent<VehicleAI>()->mode = VehicleAI::Mode::FollowWaypoints;
    ++drives;
  }
  int idles = 0;
  int drives = 0;

 private:
  Animator* anim() { return GetComponent<Animator>(); }
};
GS_METHODS(TestDriver, {"Idle", &TestDriver::Idle}, {"Drive", &TestDriver::Drive})

// The car's side of the visit: halt in the stop zone, driver out after 1 s, in after 4 s.
class TestStop : public Component {
  GS_COMPONENT(TestStop)

 public:
  TestDriver* driver = nullptr;
  bool arrived = false;
  void FixedUpdate() override {
    if (arrived || Distance(transform().position(), kStopPoint) > 2.0f) return;
    arrived = true;
    GetComponent<VehicleAI>()->mode = VehicleAI::Mode::Chase;
    Invoke("PlayerGetOut", 1.0f);
    Invoke("PlayerGetIn", 5.0f);
  }
  void PlayerGetOut() { driver->CarOut(); }
  void PlayerGetIn() { driver->CarIn(); }
};
GS_METHODS(TestStop, {"PlayerGetOut", &TestStop::PlayerGetOut}, {"PlayerGetIn", &TestStop::PlayerGetIn})

std::shared_ptr<const AnimatorController> driverController() {
  auto c = std::make_shared<AnimatorController>();
  c->params = {{"CarOut", false}, {"Idle", false}, {"CarIn", false}, {"Drive", false}};
  auto hold = [](Vec3 p) { return PoseTrack{"Body", true, false, {{0, p, {}}}}; };
  auto move = [](Vec3 a, Vec3 b) { return PoseTrack{"Body", true, false, {{0, a, {}}, {1, b, {}}}}; };
  c->states = {{"Seated", 0, false, {}, {hold(kSeat)}},
               {"CarOut", 1.5f, false, {{1.5f, "Idle"}}, {move(kSeat, kBesideCar)}},
               {"Idle", 2.0f, true, {}, {hold(kBesideCar)}},
               {"CarIn", 1.5f, false, {{1.5f, "Drive"}}, {move(kBesideCar, kSeat)}},
               {"Drive", 0, false, {}, {hold(kSeat)}}};
  c->transitions = {{"Seated", "CarOut", "CarOut", true},
                    {"CarOut", "Idle", "Idle", true},
                    {"Idle", "CarIn", "CarIn", true},
                    {"CarIn", "Drive", "Drive", true}};
  return c;
}

TEST(CarStopScenario, HaltsWhileTheDriverIsOutThenDrivesToTheEndOfTheRoad) {
  Runtime rt;
  GameObject* car = GameObject::Create("Car");
  car->setTag("Car");
  auto* ai = car->AddComponent<VehicleAI>();
  ai->setRoute({{0, 0, 40}, kRoadEnd});
  auto* stop = car->AddComponent<TestStop>();
  GameObject* d = GameObject::Create("Driver");
  d->transform().SetParent(&car->transform());
  GameObject* body = GameObject::Create("Body");
  body->transform().SetParent(&d->transform());
  auto* driver = d->AddComponent<TestDriver>();
  d->AddComponent<Animator>()->setController(driverController());
  stop->driver = driver;
  auto bodyOffset = [&] { return body->transform().position() - car->transform().position(); };

  auto stepUntil = [&](auto done, float limit) {
    for (float s = 0; s < limit && !done(); s += 0.02f) rt.step(0.02f);
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return stop->arrived; }, 30));
  ASSERT_TRUE(stepUntil([&] { return ai->speed() == 0; }, 5));
  Vec3 standing = car->transform().position();
  EXPECT_LT(Distance(standing, kStopPoint), 6.0f);

  // Out, standing beside the car, then back in: the car never creeps meanwhile.
  ASSERT_TRUE(stepUntil([&] { return driver->idles == 1; }, 5));
  EXPECT_TRUE(NearlyEqual(bodyOffset(), kBesideCar, 1e-3f));
  ASSERT_TRUE(stepUntil([&] { return driver->drives == 1; }, 10));
  EXPECT_EQ(car->transform().position(), standing);
  EXPECT_TRUE(NearlyEqual(bodyOffset(), kSeat, 1e-3f));

  // Drive sent the car on: it pulls away from where it stood and finishes the road.
  rt.step(0.02f);
  EXPECT_GT(ai->speed(), 0.0f);
  EXPECT_LT(Distance(car->transform().position(), standing), 0.01f);
  ASSERT_TRUE(stepUntil([&] { return ai->reachedEnd(); }, 30));
  EXPECT_LT(Distance(car->transform().position(), kRoadEnd), 0.2f);
  EXPECT_EQ(driver->drives, 1);
  EXPECT_EQ(driver->idles, 1);
  EXPECT_TRUE(NearlyEqual(bodyOffset(), kSeat, 1e-3f)) << "the driver rides along seated";
}

}  // namespace
