// Walking: keys, gamepad and scripted drive move the body at walkSpeed along the view's
// heading, and a wall makes it slide.
#include <vector>

#include "tests/kits/touch_controls/player_fixture.h"

namespace touchtest {
namespace {

// One walking case: the keys held together, the heading in degrees and the direction the body
// should take. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores, which is why a minus sign is spelled out.
struct WalkCase {
  const char* name;
  std::vector<Key> keys;
  float yaw;
  Vec3 direction;  // expected, unit length
};

// Joins the player fixture with the case parameter. SetUp runs again for each case, so a case
// starts with a new player and no keys held.
class KeyWalk : public PlayerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(KeyWalk, MovesAtWalkSpeedAlongHeading) {
  const WalkCase& c = GetParam();
  // The heading is set on the transform and not through look input, so the controller has to walk
  // along the player's actual rotation.
  player->transform().setRotation(Quat::Euler(0, c.yaw, 0));
  const Vec3 start = player->transform().position();
  for (Key k : c.keys) Input::setKey(k, true);
  frames(60);
  const Vec3 moved = player->transform().position() - start;
  // Speed and direction are checked apart. An unclamped diagonal would cover 4 * 1.414 = 5.66 m
  // and fail here, while a dot product above 0.999 allows about 2.6 degrees of error in direction.
  EXPECT_NEAR(flat(moved).length(), 4.0f, 0.05f) << "one second at 4 m/s";
  EXPECT_GT(Dot(flat(moved).normalized(), c.direction), 0.999f);
  EXPECT_NEAR(moved.y, 0, 0.02f) << "walking on flat ground keeps the height";
}

// One over the square root of two, which makes the diagonal direction unit length. The dot product
// could not reach the limit otherwise.
const float kDiag = 0.70710678f;
// A yaw of 90 turns forward from +z to +x, so W then walks along +x. At -90 the player's right,
// normally +x, points along +z, so D walks there.
INSTANTIATE_TEST_SUITE_P(Keys, KeyWalk,
                         ::testing::Values(WalkCase{"W", {Key::W}, 0, {0, 0, 1}},
                                           WalkCase{"S", {Key::S}, 0, {0, 0, -1}},
                                           WalkCase{"A", {Key::A}, 0, {-1, 0, 0}},
                                           WalkCase{"D", {Key::D}, 0, {1, 0, 0}},
                                           WalkCase{"Up", {Key::Up}, 0, {0, 0, 1}},
                                           WalkCase{"Left", {Key::Left}, 0, {-1, 0, 0}},
                                           WalkCase{"DiagonalNotFaster", {Key::W, Key::D}, 0, {kDiag, 0, kDiag}},
                                           WalkCase{"WTurned90", {Key::W}, 90, {1, 0, 0}},
                                           WalkCase{"DTurnedMinus90", {Key::D}, -90, {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, OppositeKeysCancel) {
  const Vec3 start = player->transform().position();
  Input::setKey(Key::W, true);
  // One key comes from the letters and the other from the arrows, so both sets have to feed the
  // same axis: 1 - 1 = 0.
  Input::setKey(Key::Down, true);
  frames(30);
  EXPECT_LT(Distance(player->transform().position(), start), 0.01f);
}

TEST_F(PlayerTest, SlidesAlongAWall) {
  // A wall whose face is the plane z = 3.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().setPosition({0, 2, 3.5f});
  // One unit thick and centred at z = 3.5, so the near face is at 3. With a height of 4 centred at
  // y = 2 it stands on the floor, whose top is at y = 0.
  wall->AddComponent<BoxCollider>()->size = {100, 4, 1};
  Input::setKey(Key::W, true);
  Input::setKey(Key::D, true);
  const Vec3 start = player->transform().position();
  // Three seconds at 2.83 m/s would reach z = 8.5 without the wall, so the body meets it after
  // about one second and slides for the rest. Sideways it covers up to 8.5 m, and 7.5 allows for
  // some loss.
  frames(180);
  const Vec3 p = player->transform().position();
  // The position is the body's centre, so it has to stop one radius short of the face. A gap of up
  // to 0.1 is accepted, but nothing deeper than rounding.
  EXPECT_LE(p.z, 3.0f - body->radius + 0.001f) << "the body stops at the wall";
  EXPECT_GT(p.z, 3.0f - body->radius - 0.1f) << "and stays against it";
  // Diagonal at 4 m/s is 2.83 m/s sideways; the slide keeps that sideways speed.
  EXPECT_GT(p.x - start.x, 7.5f);
  EXPECT_NE(body->collisionFlags() & kCollidedSides, 0);
}

TEST_F(PlayerTest, GamepadLeftStickWalksPastItsDeadZone) {
  Input::setGamepadConnected(true);
  const Vec3 start = player->transform().position();
  Input::setGamepadAxis(GamepadAxis::LeftY, -0.1f);  // resting drift
  frames(30);
  EXPECT_LT(Distance(player->transform().position(), start), 0.001f);

  // The start is not read again, as the drift moved the player by less than a millimetre. Covering
  // 4 m shows that the dead zone costs no speed at full deflection.
  Input::setGamepadAxis(GamepadAxis::LeftY, -1.0f);  // pushed up: forward
  frames(60);
  const Vec3 moved = player->transform().position() - start;
  EXPECT_NEAR(moved.z, 4.0f, 0.05f);
  EXPECT_NEAR(moved.x, 0.0f, 0.01f);
}

TEST_F(PlayerTest, DisconnectedGamepadIsIgnored) {
  // The same full push as in the test before, but without setGamepadConnected. If the axis were
  // read, the player would walk 2 m in half a second.
  Input::setGamepadAxis(GamepadAxis::LeftY, -1.0f);
  const Vec3 start = player->transform().position();
  frames(30);
  EXPECT_LT(Distance(player->transform().position(), start), 0.001f);
}

TEST_F(PlayerTest, ScriptedMoveIsHeldUntilChanged) {
  const Vec3 start = player->transform().position();
  // Set once and never repeated: the value has to last through all 60 frames, until the empty
  // vector replaces it. No frame runs between that call and reading the stopping position, so the
  // player must not glide on either.
  fpc->setMoveInput({0, 0.5f});
  frames(60);
  EXPECT_NEAR(player->transform().position().z - start.z, 2.0f, 0.05f) << "half stick, half speed";
  fpc->setMoveInput({});
  const Vec3 stopped = player->transform().position();
  frames(30);
  EXPECT_LT(Distance(player->transform().position(), stopped), 0.001f);
}

TEST_F(PlayerTest, SourcesAddButNeverExceedWalkSpeed) {
  // The speed is changed after the controller has already run, so it must be read while walking. W
  // and the scripted stick add up to 2 and are clamped to 1, giving 3 m and not 6.
  fpc->walkSpeed = 3.0f;
  Input::setKey(Key::W, true);
  fpc->setMoveInput({0, 1});
  const Vec3 start = player->transform().position();
  frames(60);
  EXPECT_NEAR(player->transform().position().z - start.z, 3.0f, 0.05f);
}

TEST_F(PlayerTest, PausedGameNeitherWalksNorTurns) {
  // Frames still run at time scale zero, but game time does not advance. The held key and the
  // mouse units fed on each pass must have no effect during them.
  Time::setTimeScale(0);
  Input::setPointerCaptured(true);
  Input::setKey(Key::W, true);
  const Vec3 start = player->transform().position();
  for (int i = 0; i < 30; ++i) {
    Input::addMouseDelta({40, 0});
    frame();
  }
  EXPECT_LT(Distance(player->transform().position(), start), 0.001f);
  EXPECT_FLOAT_EQ(fpc->angles().yaw, 0.0f);
  // The time scale is shared state and TearDown resets only Input, so it is put back here.
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace touchtest
