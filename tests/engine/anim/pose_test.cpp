// Poses written into child transforms: a driver that steps out of the car, stands beside
// it and gets back in, driven through the same flags and clip events the game uses.
#include <cmath>

#include "anim_fixture.h"

using namespace engine;

namespace {

const Vec3 kSeat{0, 0, 0};
const Vec3 kHalfOut{-1, 0, 0.2f};
const Vec3 kOutside{-1.5f, 0, 0};

// Plays the part of the driver component: clip events move it from flag to flag.
class Driver : public Component {
  GS_COMPONENT(Driver)

 public:
  void Idle() {
    anim()->SetBool("CarOut", false);
    anim()->SetBool("Idle", true);
    ++idles;
  }
  void Drive() {
    anim()->SetBool("CarIn", false);
    anim()->SetBool("Drive", true);
    ++drives;
  }
  void CarOut() { anim()->SetBool("CarOut", true); }
  void CarIn() {
    anim()->SetBool("Idle", false);
    anim()->SetBool("CarIn", true);
  }
  int idles = 0;
  int drives = 0;

 private:
  Animator* anim() { return GetComponent<Animator>(); }
};
GS_METHODS(Driver, {"Idle", &Driver::Idle}, {"Drive", &Driver::Drive})

std::shared_ptr<const AnimatorController> driverController() {
  auto c = std::make_shared<AnimatorController>();
  c->params = {{"CarOut", false}, {"Idle", false}, {"CarIn", false}, {"Drive", false}};
  PoseTrack seated{"Body", true, true, {{0, kSeat, {0, 0, 0}}}};
  PoseTrack out{"Body", true, true, {{0, kSeat, {0, 0, 0}}, {0.5f, kHalfOut, {0, 0, 0}}, {1, kOutside, {0, -90, 0}}}};
  PoseTrack standing{"Body", true, true, {{0, kOutside, {0, -90, 0}}}};
  PoseTrack in{"Body", true, true, {{0, kOutside, {0, -90, 0}}, {1, kSeat, {0, 0, 0}}}};
  c->states = {{"Seated", 0, false, {}, {seated}},
               {"CarOut", 2.0f, false, {{2.0f, "Idle"}}, {out}},
               {"Idle", 1.0f, true, {}, {standing}},
               {"CarIn", 2.0f, false, {{2.0f, "Drive"}}, {in}},
               {"Drive", 0, false, {}, {seated}}};
  c->transitions = {{"Seated", "CarOut", "CarOut", true},
                    {"CarOut", "Idle", "Idle", true},
                    {"Idle", "CarIn", "CarIn", true},
                    {"CarIn", "Drive", "Drive", true}};
  return c;
}

class DriverPose : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* car = GameObject::Create("Car");
    GameObject* d = GameObject::Create("Driver");
    d->transform().SetParent(&car->transform());
    GameObject* b = GameObject::Create("Body");
    b->transform().SetParent(&d->transform());
    body = &b->transform();
    driver = d->AddComponent<Driver>();
    anim = d->AddComponent<Animator>();
    anim->setController(driverController());
    rt.step(0.02f);
  }
  float yaw() const { return mathf::DeltaAngle(0, body->localEulerAngles().y); }

  Runtime rt;
  Transform* body = nullptr;
  Driver* driver = nullptr;
  Animator* anim = nullptr;
};

TEST_F(DriverPose, StepsOutStandsAndGetsBackIn) {
  EXPECT_TRUE(NearlyEqual(body->localPosition(), kSeat));

  driver->CarOut();
  rt.runFor(0.5, 0.02f);  // a quarter into the 2 s clip: halfway to its middle key
  EXPECT_EQ(anim->stateName(), "CarOut");
  EXPECT_TRUE(NearlyEqual(body->localPosition(), Lerp(kSeat, kHalfOut, 0.5f), 1e-3f))
      << body->localPosition().x << "," << body->localPosition().z;
  rt.runFor(1.0, 0.02f);  // three quarters: halfway from the middle key to outside
  EXPECT_TRUE(NearlyEqual(body->localPosition(), Lerp(kHalfOut, kOutside, 0.5f), 1e-3f));
  EXPECT_NEAR(yaw(), -45.0f, 0.5f) << "rotation keys blend the shortest way";

  // The clip's last event hands over to standing, which holds beside the car.
  rt.runFor(1.0, 0.02f);
  EXPECT_EQ(driver->idles, 1);
  EXPECT_EQ(anim->stateName(), "Idle");
  rt.runFor(5.0, 0.02f);
  EXPECT_EQ(driver->idles, 1);
  EXPECT_TRUE(NearlyEqual(body->localPosition(), kOutside));
  EXPECT_NEAR(yaw(), -90.0f, 0.01f);

  driver->CarIn();
  rt.runFor(1.0, 0.02f);
  EXPECT_EQ(anim->stateName(), "CarIn");
  float halfway = body->localPosition().x;
  EXPECT_GT(halfway, kOutside.x + 0.1f);
  EXPECT_LT(halfway, kSeat.x - 0.1f);
  rt.runFor(1.5, 0.02f);
  EXPECT_EQ(driver->drives, 1);
  EXPECT_EQ(anim->stateName(), "Drive");
  EXPECT_TRUE(NearlyEqual(body->localPosition(), kSeat));
  EXPECT_NEAR(yaw(), 0.0f, 0.01f);
  rt.runFor(3.0, 0.02f);
  EXPECT_EQ(driver->drives, 1);
}

TEST_F(DriverPose, TransformsNoStateNamesKeepTheirPose) {
  Transform* driverTf = &anim->transform();
  driverTf->setLocalPosition({3, 0, 1});  // the game moves the driver itself by tweens
  driver->CarOut();
  rt.runFor(3.0, 0.02f);
  EXPECT_TRUE(NearlyEqual(driverTf->localPosition(), {3, 0, 1}));
  EXPECT_TRUE(NearlyEqual(body->localPosition(), kOutside));
}

}  // namespace
