// Rigid bodies: gravity, resting on the ground, kinematic bodies following their objects,
// rotation constraints, and bodies added, switched and removed while the game runs.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// Steps simulated and kinematic bodies and compares their poses and velocities with values worked
// out by hand. crateAt makes the usual subject, a box with a Rigidbody, and makeCar supplies
// kinematic bodies that a Driver moves at a fixed speed. Tests change components between calls to
// steps, which is where the bodies react, and then read the result from the transform or the
// Rigidbody. The last test builds the same pile twice in separate Runtimes and expects equal
// results.
GameObject* crateAt(Vec3 pos, Vec3 size = {1, 1, 1}) {
  GameObject* go = makeBox("Crate", pos, size);
  go->AddComponent<Rigidbody>();
  return go;
}

TEST_F(RigidbodyTest, ASimulatedBodyFallsAndComesToRestOnTheGround) {
  makeGround();
  GameObject* crate = crateAt({0, 5, 0});
  auto* rb = crate->GetComponent<Rigidbody>();
  steps(25);  // half a second: about 1.2 m of free fall
  // Free fall for 0.5 s gives 1.23 m. The 0.1 m of tolerance leaves room for stepping: adding each
  // step's speed after updating it would give 1.28 m.
  EXPECT_NEAR(crate->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(rb->velocity.y, -9.81f * 0.5f, 0.2f) << "the velocity is read back every step";
  steps(150);
  // Half of the 1 m crate is what keeps its centre above the ground's top at 0.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity.y, 0, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityOrWhenKinematicABodyStaysWhereItIs) {
  makeGround();
  GameObject* floating = crateAt({0, 5, 0});
  floating->GetComponent<Rigidbody>()->useGravity = false;
  GameObject* held = crateAt({3, 5, 0});
  held->GetComponent<Rigidbody>()->isKinematic = true;
  steps(50);
  // Exact equality rather than a tolerance: neither body may drift at all in 50 steps.
  EXPECT_FLOAT_EQ(floating->transform().position().y, 5);
  EXPECT_FLOAT_EQ(held->transform().position().y, 5);
  // A velocity written by the game moves a simulated body.
  floating->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
  steps(50);
  EXPECT_NEAR(floating->transform().position().x, 1.0f, 0.02f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesSimulatedOnes) {
  makeGround();
  GameObject* crate = crateAt({0, 0.5f, 0});
  // At y 0.8 the 1.4 m high car has its underside at 0.1, clear of the ground.
  GameObject* car = makeCar("Car", {0, 0.8f, -5}, {0, 0, 4});
  steps(100);  // two seconds: the car drives 8 m, through where the crate stood
  EXPECT_NEAR(car->transform().position().z, 3, 1e-3f) << "nothing stops a kinematic body";
  // The car's front ends at 3 + 2 = 5. A crate touching it has its centre at about 5.5, and 0.4
  // instead of 0.5 leaves some slack.
  EXPECT_GT(crate->transform().position().z, 3 + 2 + 0.4f) << "the crate was pushed ahead of the car";
}

TEST_F(RigidbodyTest, ASleepingBodyStaysPutBesideAPassingCarAndWakesWhenOneDrivesIntoIt) {
  makeGround();
  GameObject* crate = crateAt({0, 0.5f, 0});
  GameObject* beside = crateAt({6, 0.5f, 0});
  GameObject* car = makeCar("Car", {0, 0.8f, -8});
  // This lane spans x 2.1 to 3.9, which leaves 1.6 m to the crate on either side.
  GameObject* passing = makeCar("Passing", {3, 0.8f, -8});
  steps(200);  // four seconds: both crates settle and fall asleep
  auto* rb = crate->GetComponent<Rigidbody>();
  // Both must really be asleep first, or the checks below would say nothing about waking.
  ASSERT_TRUE(world().bodySleeping(*rb));
  ASSERT_TRUE(world().bodySleeping(*beside->GetComponent<Rigidbody>()));
  const Vec3 rest = beside->transform().position();
  passing->GetComponent<Driver>()->velocity = {0, 0, 4};
  // After one second the passing car has its front at z -2. It keeps driving during the 125 steps
  // below and ends at z 6, so it goes by both crates before the last checks.
  steps(50);
  EXPECT_TRUE(world().bodySleeping(*rb)) << "a car passing at a distance wakes nobody";
  car->GetComponent<Driver>()->velocity = {0, 0, 4};
  steps(125);  // the car drives 10 m, through where the crate lay
  EXPECT_GT(crate->transform().position().z, 2 + 2 + 0.4f) << "the sleeper woke and was pushed ahead";
  // Compared exactly, because even a tiny correction would mean the crate had been simulated
  // again.
  EXPECT_EQ(beside->transform().position(), rest) << "the crate nobody touched lies exactly where it lay";
  EXPECT_TRUE(world().bodySleeping(*beside->GetComponent<Rigidbody>()));
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABodyUpright) {
  makeGround();
  // A ramp that tips anything dropped on its high edge.
  GameObject* ramp = makeBox("Ramp", {0, 1, 0}, {4, 0.2f, 4});
  ramp->transform().setEulerAngles({0, 0, 30});
  GameObject* free = crateAt({-1, 3, 0}, {0.5f, 1.5f, 0.5f});
  GameObject* upright = crateAt({-1, 3, 3}, {0.5f, 1.5f, 0.5f});
  makeBox("Ramp2", {0, 1, 3}, {4, 0.2f, 4})->transform().setEulerAngles({0, 0, 30});
  // Set before the first step, so the body never gets a chance to turn.
  upright->GetComponent<Rigidbody>()->freezeRotation = true;
  steps(150);
  EXPECT_GT(Angle(free->transform().rotation(), Quat::identity()), 20.0f) << "a free body tumbles";
  EXPECT_LT(Angle(upright->transform().rotation(), Quat::identity()), 0.01f);
  EXPECT_LT(upright->transform().position().y, 2.5f) << "it still falls and slides";
  // Constraints by axis: no turning about y, free about the others.
  auto* rb = free->GetComponent<Rigidbody>();
  // The flags combine with |. The velocities set below push along both the frozen and the free
  // axes: x has to stay at 20 despite a speed of 3, while z covers about 0.2 m in 10 steps.
  rb->constraints = RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezePositionX;
  rb->useGravity = false;
  free->transform().setPosition({20, 5, 0});
  free->transform().setRotation(Quat::identity());
  rb->velocity = {3, 0, 1};
  rb->angularVelocity = {0, 5, 2};
  steps(10);
  EXPECT_NEAR(free->transform().position().x, 20, 1e-4f);
  EXPECT_GT(free->transform().position().z, 0.1f);
  EXPECT_NEAR(rb->angularVelocity.y, 0, 1e-4f);
  EXPECT_GT(rb->angularVelocity.z, 1);
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeTakesOverItsCollidersAndGivesThemBackWhenRemoved) {
  // The driver steps out beside the car and gets a body of its own while standing there.
  makeGround();
  GameObject* car = makeCar("Car", {0, 0.7f, 0});
  GameObject* driver = GameObject::Create("Driver");
  driver->transform().SetParent(&car->transform(), false);
  // At x 2 the driver is clear of the car's side at 0.9, so once it has its own body it can drop
  // straight to the ground.
  driver->transform().setLocalPosition({2, 1.5f, 0});
  auto* capsule = driver->AddComponent<CapsuleCollider>();
  steps(5);
  EXPECT_EQ(capsule->attachedRigidbody(), car->GetComponent<Rigidbody>());
  auto* rb = driver->AddComponent<Rigidbody>();
  rb->freezeRotation = true;
  // The collider changes owner as soon as the component is added, without a step in between.
  EXPECT_EQ(capsule->attachedRigidbody(), rb);
  steps(100);
  EXPECT_NEAR(driver->transform().position().y, 1.0f, 0.03f) << "it fell and stands on the ground";
  EXPECT_LT(Angle(driver->transform().rotation(), Quat::identity()), 0.01f);
  float standingY = driver->transform().position().y;
  // Destroy takes effect at the end of the frame, so one step has to run before the capsule is
  // back with the car.
  Destroy(rb);
  steps(1);
  EXPECT_EQ(capsule->attachedRigidbody(), car->GetComponent<Rigidbody>());
  EXPECT_EQ(world().bodyCount(), 1);
  // It moves with the car again, as a solid part of it.
  car->transform().Translate({0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, standingY, 20}, {0, 0, -1}, 20, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.gameObject(), driver);
  EXPECT_NEAR(hit.point.z, 10.5f, 1e-3f);
}

TEST_F(RigidbodyTest, SwitchingKinematicOnHoldsABodyAndOffLetsItFallAgain) {
  // A trash bag is made kinematic while carried and simulated again when dropped.
  makeGround();
  GameObject* bag = crateAt({0, 10, 0});
  auto* rb = bag->GetComponent<Rigidbody>();
  steps(20);
  rb->isKinematic = true;
  // The held height is read after a step, once the body has been stepped as kinematic.
  steps(1);
  float heldY = bag->transform().position().y;
  steps(30);
  EXPECT_FLOAT_EQ(bag->transform().position().y, heldY);
  bag->transform().setPosition({5, 4, 0});  // carried elsewhere
  steps(1);
  rb->isKinematic = false;
  // Cleared so that the bag starts its drop from rest and lands below the point where it was let
  // go.
  rb->velocity = {};
  steps(200);
  EXPECT_NEAR(bag->transform().position().x, 5, 0.05f);
  EXPECT_NEAR(bag->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ATeleportedBodyStartsFromItsNewPlace) {
  makeGround();
  GameObject* crate = crateAt({0, 0.5f, 0});
  steps(10);
  // The body is simulated, yet a position written from outside wins over the one it was resting
  // at. From y 3 it then falls 2.5 m, which takes about 0.7 s of the 2 s.
  crate->transform().setPosition({30, 3, 0});
  steps(100);
  EXPECT_NEAR(crate->transform().position().x, 30, 1e-3f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ABodyOnAChildFallsFromWhereItsParentCarriesIt) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->transform().setPosition({10, 2, 0});
  GameObject* item = makeBox("Item", {}, {0.5f, 0.5f, 0.5f});
  item->transform().SetParent(&shelf->transform(), false);
  item->AddComponent<Rigidbody>();
  steps(25);
  EXPECT_NEAR(item->transform().position().x, 10, 1e-3f);
  // The fall starts at the shelf's height of 2 and covers about 1.2 m in half a second. Taking the
  // local position for a world one would start it at x 0 instead of 10.
  EXPECT_LT(item->transform().position().y, 1.0f);
  EXPECT_EQ(item->transform().parent(), &shelf->transform());
}

// Needs a Runtime of its own for each run, so that nothing carries over from one to the next.
// Positions are copied out because the scene belongs to the local Runtime.
std::vector<Vec3> runPile() {
  Runtime rt;
  makeGround();
  std::vector<GameObject*> crates;
  for (int i = 0; i < 6; ++i) {
    // Crates start 0.1 m apart in height, every second one shifted by 0.3, and each is turned 15
    // degrees more than the one below, so the pile has many uneven contacts to solve.
    crates.push_back(crateAt({0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0}));
    crates.back()->transform().setEulerAngles({0, 15.0f * static_cast<float>(i), 0});
  }
  rt.stepFrames(120, kStep);
  std::vector<Vec3> out;
  for (GameObject* c : crates) out.push_back(c->transform().position());
  return out;
}

TEST(RigidbodyDeterminismTest, TheSameSceneStepsToTheSamePosesBitForBit) {
  std::vector<Vec3> first = runPile();
  std::vector<Vec3> second = runPile();
  ASSERT_EQ(first.size(), second.size());
  // Uses == and not NearlyEqual, since a difference in the last bit already breaks repeatability.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "crate " << i;
  // The top crate starts at 6.5, and a closed stack of six would put it at 5.5. Without this
  // check, two runs in which nothing moved would pass as well.
  EXPECT_LT(first.back().y, 6.0f) << "the pile did settle";
}

}  // namespace
}  // namespace physics_test
