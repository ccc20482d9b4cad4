// The player's body: stands on the ground, walks, slides along walls, climbs only low
// steps, never passes through buildings or cars, and is what a car's trigger sees.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Drives CharacterBody through small scenes of boxes and cars and checks where the player ends up.
// A test lays out the scene, places the player with makePlayer, lets a few steps run so it
// settles, then moves it with walk or by calling move directly. Results are read back from the
// transform and compared with values worked out from box faces, the body's radius and its
// skinWidth. Distances follow from one move per 0.02 s frame: the per-frame step times the number
// of frames.
class CharacterTest : public PhysicsTest {
 protected:
  // A player of the default size (2 m tall, 0.5 m radius) standing at `feet`.
  CharacterBody* makePlayer(Vec3 feet) {
    // The object's position is the middle of the 2 m body, so it sits 1 m above the feet. feetY
    // takes the same 1 off again, and the two must change together.
    GameObject* go = GameObject::Create("Player");
    go->setTag("Player");
    go->transform().setPosition(feet + Vec3{0, 1, 0});
    return go->AddComponent<CharacterBody>();
  }
  float feetY(CharacterBody* p) { return p->transform().position().y - 1; }
  // Walks `perStep` every frame, as the touch controls do.
  void walk(CharacterBody* p, Vec3 perStep, int frames) {
    for (int i = 0; i < frames; ++i) {
      p->move(perStep);
      steps(1);
    }
  }
};

TEST_F(CharacterTest, FallsOntoTheGroundAndStands) {
  makeGround();
  CharacterBody* p = makePlayer({0, 3, 0});
  // Five steps are 0.1 s, too short for a 3 m fall, which takes about 0.8 s; the 100 steps that
  // follow are 2 s.
  steps(5);
  EXPECT_FALSE(p->isGrounded());
  EXPECT_LT(p->verticalSpeed(), 0);
  steps(100);
  EXPECT_TRUE(p->isGrounded());
  EXPECT_NEAR(feetY(p), p->skinWidth, 0.01f);
  float y = p->transform().position().y;
  steps(50);
  EXPECT_FLOAT_EQ(p->transform().position().y, y) << "standing still does not sink or bounce";
}

TEST_F(CharacterTest, WalksTheGroundAtTheSpeedItIsMoved) {
  makeGround();
  CharacterBody* p = makePlayer({0, 0.1f, 0});
  steps(20);
  ASSERT_TRUE(p->isGrounded());
  walk(p, {0.05f, 0, 0.05f}, 100);
  EXPECT_NEAR(p->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(p->transform().position().z, 5, 1e-3f);
  EXPECT_NEAR(feetY(p), p->skinWidth, 0.01f);
  EXPECT_TRUE(p->isGrounded());
  // Resting on the ground must not count as a side contact, or walking on the flat would look
  // blocked.
  EXPECT_EQ(p->collisionFlags() & kCollidedSides, 0);
}

// Things the player may not walk through, whatever the speed.
struct BlockCase {
  const char* name;
  // A function rather than a finished object, because the table exists before the fixture's
  // Runtime does. The lambdas must capture nothing to fit a plain function pointer.
  GameObject* (*build)();
  float speed;  // metres per frame
};

// At 0.6 m a frame one move is twelve times the thickness of the 0.05 m glass, so a check of the
// end position alone could jump over it.
const BlockCase kBlockCases[] = {
    {"shop_wall_walking", [] { return makeBox("Shop", {0, 2, 5}, {10, 4, 1}); }, 0.08f},
    {"shop_wall_running", [] { return makeBox("Shop", {0, 2, 5}, {10, 4, 1}); }, 0.6f},
    {"thin_glass", [] { return makeBox("Glass", {0, 2, 5}, {10, 4, 0.05f}); }, 0.6f},
    {"parked_car", [] { return makeCar("Car", {0, 0.7f, 5.5f}); }, 0.3f},
    {"sleeping_crate",
     [] {
       GameObject* c = makeBox("Crate", {0, 1, 5}, {10, 2, 1});
       c->AddComponent<Rigidbody>()->mass = 1000;
       return c;
     },
     0.2f},
};

class CharacterBlockTest : public CharacterTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(CharacterBlockTest, StopsAtTheFaceAndGoesNoFurther) {
  makeGround();
  GameObject* obstacle = GetParam().build();
  CharacterBody* p = makePlayer({0, 0, 0});
  steps(10);
  // The near face of the obstacle along z.
  RaycastHit hit;
  // The ray starts inside the player's own body, which it does not hit, so it finds the obstacle.
  // A 1 m wall centred at z 5 gives a face at 4.5, and the player's centre may come to 4.0.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 20, LayerMask::Everything(), hit));
  ASSERT_EQ(hit.gameObject(), obstacle);
  float face = hit.point.z;
  float furthest = 0;
  for (int i = 0; i < 60; ++i) {
    int flags = p->move({0, 0, GetParam().speed});
    steps(1);
    // Keeping the maximum over the frames catches a player that ends one frame inside the obstacle
    // and is pushed out later.
    furthest = std::max(furthest, p->transform().position().z);
    // Even the slowest case is at the face by now: 0.08 a frame covers 4.0 m in 50 frames.
    if (i >= 55) {
      EXPECT_NE(flags & kCollidedSides, 0);
    }
  }
  EXPECT_LE(furthest, face - p->radius + 1e-3f);
  EXPECT_GT(furthest, face - p->radius - 0.1f) << "it got right up to it";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, CharacterBlockTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
  makeGround();
  makeBox("Wall", {0, 2, 3}, {40, 4, 1});  // face at z = 2.5
  CharacterBody* p = makePlayer({0, 0, 0});
  steps(10);
  // 45 degrees into the wall: along it the move keeps its sideways part.
  walk(p, {0.1f, 0, 0.1f}, 100);
  Vec3 pos = p->transform().position();
  EXPECT_NEAR(pos.z, 2.5f - p->radius, 0.05f);
  EXPECT_GT(pos.x, 9.5f) << "the sideways part is not lost against the wall";
  EXPECT_NEAR(feetY(p), p->skinWidth, 0.01f);
}

TEST_F(CharacterTest, StopsInACornerWithoutJitteringOut) {
  makeGround();
  makeBox("WallA", {0, 2, 3}, {20, 4, 1});
  makeBox("WallB", {3, 2, 0}, {1, 4, 20});
  CharacterBody* p = makePlayer({0, 0, 0});
  steps(10);
  // The corner is reached after about 10 frames, and the other 50 press into both walls at once.
  walk(p, {0.2f, 0, 0.2f}, 60);
  Vec3 pos = p->transform().position();
  EXPECT_NEAR(pos.x, 2.5f - p->radius, 0.05f);
  EXPECT_NEAR(pos.z, 2.5f - p->radius, 0.05f);
}

TEST_F(CharacterTest, ClimbsACurbButNotAWall) {
  makeGround();
  makeBox("Curb", {0, 0.1f, 5}, {10, 0.2f, 4});    // 0.2 high, top at y 0.2
  makeBox("Wall", {0, 0.25f, -5}, {10, 0.5f, 4});  // 0.5 high: above the 0.3 step
  CharacterBody* p = makePlayer({0, 0, 0});
  steps(10);
  walk(p, {0, 0, 0.1f}, 50);
  EXPECT_GT(p->transform().position().z, 4.5f);
  EXPECT_NEAR(feetY(p), 0.2f + p->skinWidth, 0.02f) << "it stands on the curb";
  EXPECT_TRUE(p->isGrounded());
  // From z 5, the 15 m asked for are more than enough to leave the curb at z 3 and reach the
  // wall's face at -3.
  walk(p, {0, 0, -0.1f}, 150);
  EXPECT_LE(p->transform().position().z, -3 + p->radius + 1e-3f);
  EXPECT_NEAR(feetY(p), p->skinWidth, 0.02f) << "it stepped down off the curb and stopped at the wall";
}

TEST_F(CharacterTest, WalkingOffALedgeFalls) {
  makeBox("Roof", {0, 4.5f, 0}, {4, 1, 4});  // top at 5, edge at x 2
  makeGround();
  CharacterBody* p = makePlayer({0, 5, 0});
  steps(10);
  ASSERT_TRUE(p->isGrounded());
  // 3 m along x takes the centre past 2.5, where a body of radius 0.5 is clear of the edge at 2.
  walk(p, {0.1f, 0, 0}, 30);
  steps(100);
  EXPECT_GT(p->transform().position().x, 2.5f);
  EXPECT_NEAR(feetY(p), p->skinWidth, 0.02f);
}

TEST_F(CharacterTest, ACarDrivingIntoThePlayerPushesItAside) {
  makeGround();
  CharacterBody* p = makePlayer({0, 0, 0});
  steps(10);
  GameObject* car = makeCar("Car", {0, 0.7f, -6}, {0, 0, 3});
  // Two seconds at 3 m/s bring the car's centre from -6 to 0 and its front to 2. The player never
  // calls move here, so the push comes from the stepping alone.
  steps(100);  // the car passes through where the player stood
  float carFront = car->transform().position().z + 2;
  EXPECT_NEAR(carFront, 2, 0.01f);
  EXPECT_GE(p->transform().position().z, carFront + p->radius - 0.05f)
      << "pushed ahead, never inside: player at " << p->transform().position().x << ", "
      << p->transform().position().z << ", car front at " << carFront;
  EXPECT_NEAR(feetY(p), p->skinWidth, 0.05f);
}

TEST_F(CharacterTest, ACarsTriggerSeesThePlayer) {
  makeGround();
  GameObject* car = makeCar("Car", {0, 0.7f, -6});
  GameObject* sensor = makeBox("Sensor", {}, {1.8f, 1, 2}, true);
  sensor->transform().SetParent(&car->transform(), false);
  // In the world the sensor spans z -4 to -2, directly ahead of the car's front at -4. Walking to
  // z -2.5 puts the player's near side at -3, inside the sensor and 1 m short of the body.
  sensor->transform().setLocalPosition({0, 0, 3});
  CharacterBody* p = makePlayer({0, 0, 0});
  steps(5);
  EXPECT_TRUE(car->GetComponent<ContactLog>()->own.empty());
  walk(p, {0, 0, -0.05f}, 50);  // into the sensor, short of the car's body
  auto* log = car->GetComponent<ContactLog>();
  ASSERT_GE(log->count("enter", "Player"), 1);
  EXPECT_EQ(log->otherTags.front(), "Player");
  walk(p, {0, 0, 0.1f}, 40);
  EXPECT_EQ(log->count("exit", "Player"), 1);
}

TEST_F(CharacterTest, WhatThePlayerCarriesNeitherBlocksItNorTriggersOnIt) {
  makeGround();
  CharacterBody* p = makePlayer({0, 0, 0});
  GameObject* pipe = makeBox("Pipe", {}, {0.2f, 0.2f, 1.5f});
  pipe->transform().SetParent(&p->transform(), false);
  pipe->transform().setLocalPosition({0.3f, 0.3f, 0.6f});  // partly inside the capsule
  // The hand trigger overlaps the pipe by 0.05 m in x and y, so a contact between them would be
  // reported if they did not belong to the same player.
  GameObject* hand = makeBox("Hand", {}, {0.5f, 0.5f, 0.5f}, true);
  hand->transform().SetParent(&p->transform(), false);
  p->gameObject().AddComponent<ContactLog>();
  makeZone("Counter", {0, 1, 6}, {4, 2, 2}, "Counter");
  steps(10);
  walk(p, {0, 0, 0.1f}, 60);
  EXPECT_GT(p->transform().position().z, 5.9f) << "the carried pipe does not hold the player back";
  auto* log = p->gameObject().GetComponent<ContactLog>();
  EXPECT_EQ(log->count("enter", "Pipe"), 0);
  EXPECT_GE(log->count("enter", "Counter"), 1) << "the hand's contacts reach the player";
}

}  // namespace
}  // namespace physics_test
