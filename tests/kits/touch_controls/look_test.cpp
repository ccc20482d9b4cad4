// Looking: mouse, right stick and scripted turns change yaw and pitch by sensitivity,
// pitch stays within its limit, and lookAt aims the camera.
#include <cmath>

#include "kits/touch_controls/look.h"
#include "tests/kits/touch_controls/player_fixture.h"

namespace touchtest {
namespace {

// The sign is flipped to match pitch, where positive looks down: a forward of (0, -1, 0) gives 90.
// The clamp keeps rounding just past 1 from making asin return NaN.
float degreesBelowHorizon(Vec3 f) { return -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg; }
// Zero is along +z and 90 is along +x, hence atan2 of x over z rather than the usual y over x.
float headingOf(Vec3 f) { return std::atan2(f.x, f.z) * kRad2Deg; }

struct SensitivityCase {
  float sensitivity;
  float degreesPerPixel;  // what the player gets
};

class MouseLook : public PlayerTest, public ::testing::WithParamInterface<SensitivityCase> {};

// At sensitivity 2 a pixel is worth 0.2 degrees, so the 50 and 20 pixels give a yaw of 10 and a
// pitch of 4. The angles are checked against the real transforms too, so the stored values and the
// scene cannot disagree.
TEST_P(MouseLook, CapturedMouseTurnsBySensitivity) {
  fpc->sensitivity = GetParam().sensitivity;
  Input::setPointerCaptured(true);
  Input::addMouseDelta({50, 20});  // right and down
  frame();
  const float k = GetParam().degreesPerPixel;
  EXPECT_NEAR(fpc->angles().yaw, 50 * k, 1e-3f);
  EXPECT_NEAR(fpc->angles().pitch, 20 * k, 1e-3f);
  // The root carries the yaw only; the camera adds the pitch (positive looks down).
  const Vec3 rootForward = player->transform().forward();
  EXPECT_NEAR(rootForward.y, 0, 1e-5f);
  EXPECT_NEAR(headingOf(rootForward), 50 * k, 1e-3f);
  const Vec3 camForward = camera->transform().forward();
  EXPECT_NEAR(degreesBelowHorizon(camForward), 20 * k, 1e-3f);
  EXPECT_NEAR(headingOf(camForward), 50 * k, 1e-3f);
}

// A sensitivity never stored reads 0 and means the default, 2.
INSTANTIATE_TEST_SUITE_P(Sensitivities, MouseLook,
                         ::testing::Values(SensitivityCase{1.0f, 0.1f}, SensitivityCase{2.0f, 0.2f},
                                           SensitivityCase{3.5f, 0.35f}, SensitivityCase{0.0f, 0.2f}));

TEST_F(PlayerTest, MouseWithoutCaptureDoesNotTurn) {
  Input::addMouseDelta({300, 100});
  frame();
  EXPECT_FLOAT_EQ(fpc->angles().yaw, 0.0f);
  EXPECT_FLOAT_EQ(fpc->angles().pitch, 0.0f);
}

TEST_F(PlayerTest, PitchStopsAtTheLimitBothWays) {
  Input::setPointerCaptured(true);
  // At 0.2 degrees a pixel this asks for 2000 degrees, far past the limit in a single frame.
  Input::addMouseDelta({0, 10000});
  frame();
  EXPECT_FLOAT_EQ(fpc->angles().pitch, 80.0f);
  EXPECT_NEAR(degreesBelowHorizon(camera->transform().forward()), 80.0f, 1e-3f);
  Input::addMouseDelta({0, -30000});
  frame();
  EXPECT_FLOAT_EQ(fpc->angles().pitch, -80.0f);
  EXPECT_NEAR(degreesBelowHorizon(camera->transform().forward()), -80.0f, 1e-3f);
  // Back from the limit at once: no wind-up stored past it.
  Input::addMouseDelta({0, 50});
  frame();
  // 50 pixels are 10 degrees, so -80 becomes -70. Had the excess of the last move been kept, the
  // pitch would still sit at the limit.
  EXPECT_NEAR(fpc->angles().pitch, -70.0f, 1e-3f);
}

TEST_F(PlayerTest, YawWrapsAroundWithoutDrift) {
  Input::setPointerCaptured(true);
  for (int i = 0; i < 100; ++i) {
    Input::addMouseDelta({250, 0});  // 50 degrees a frame
    frame();
  }
  // 5000 degrees = 13 turns + 320 = -40.
  EXPECT_NEAR(fpc->angles().yaw, -40.0f, 0.01f);
  // The root's real heading is checked as well, since folding the stored yaw must not change where
  // the player faces.
  EXPECT_NEAR(headingOf(player->transform().forward()), -40.0f, 0.01f);
}

TEST_F(PlayerTest, RightStickTurnsPerSecondPastItsDeadZone) {
  Input::setGamepadConnected(true);
  // A deflection of 0.1 lies inside the dead zone and must add nothing over 30 frames; the
  // full-stick check below also counts on starting from a yaw of zero.
  Input::setGamepadAxis(GamepadAxis::RightX, 0.1f);
  frames(30);
  EXPECT_FLOAT_EQ(fpc->angles().yaw, 0.0f);
  Input::setGamepadAxis(GamepadAxis::RightX, 1.0f);
  frames(60);
  EXPECT_NEAR(fpc->angles().yaw, 120.0f, 0.1f) << "60 degrees a second at sensitivity 1, doubled at 2";
}

// The input is used up by the frame that applies it: three more frames leave the yaw at 10 instead
// of taking it to 40. Scaling by the sensitivity would show as well, since it is set to 5.
TEST_F(PlayerTest, ScriptedLookIsDegreesForOneFrame) {
  fpc->sensitivity = 5;  // scripted turns ignore it
  fpc->setLookInput({10, 5});
  frame();
  EXPECT_NEAR(fpc->angles().yaw, 10.0f, 1e-4f);
  EXPECT_NEAR(fpc->angles().pitch, -5.0f, 1e-4f) << "y up looks up";
  frames(3);
  EXPECT_NEAR(fpc->angles().yaw, 10.0f, 1e-4f);
}

TEST_F(PlayerTest, RotationSetByOthersIsTakenOver) {
  player->transform().setRotation(Quat::Euler(0, 90, 0));  // a spawn point, a tween
  camera->transform().setLocalRotation(Quat::Euler(-30, 0, 0));
  Input::setPointerCaptured(true);
  Input::addMouseDelta({50, 0});
  frame();
  // The turn starts from the rotation found on the transform: 90 + 50 * 0.2 = 100. Working from an
  // older stored yaw of 0 would give 10 and throw the new heading away.
  EXPECT_NEAR(fpc->angles().yaw, 100.0f, 1e-3f);
  EXPECT_NEAR(fpc->angles().pitch, -30.0f, 1e-3f);
  // and walking follows the new heading
  Input::setKey(Key::W, true);
  // Taken after the turn, so the difference below is the walked path alone.
  const Vec3 start = player->transform().position();
  frames(30);
  EXPECT_NEAR(headingOf(player->transform().position() - start), 100.0f, 0.1f);
}

TEST(LookAngles, TurnFoldsYawAndClampsPitch) {
  // The yaw sum 170 + 20 = 190 folds to -170, and the pitch sum 70 + 30 = 100 stops at the limit
  // of 80.
  kits::LookAngles a = kits::turn({170, 70}, 20, 30, 80);
  EXPECT_FLOAT_EQ(a.yaw, -170.0f);
  EXPECT_FLOAT_EQ(a.pitch, 80.0f);
  // The folded range leaves out -180 and includes 180, so a half turn has one value.
  EXPECT_FLOAT_EQ(kits::signedDegrees(-180.0f), 180.0f);
  EXPECT_FLOAT_EQ(kits::signedDegrees(540.0f), 180.0f);
  kits::LookAngles keep{33, 12};
  // A zero direction has no angles, so the call returns false and leaves `keep` untouched.
  EXPECT_FALSE(kits::anglesToward({}, keep));
  EXPECT_FLOAT_EQ(keep.yaw, 33.0f);
  ASSERT_TRUE(kits::anglesToward({0, -1, 0}, keep));
  EXPECT_FLOAT_EQ(keep.yaw, 33.0f) << "straight down keeps the heading";
  // The result is 90, not 80: anglesToward() applies no pitch limit, and it is lookAt() that must
  // stay within it.
  EXPECT_FLOAT_EQ(keep.pitch, 90.0f);
}

// `cameraOffset` is the camera's local position under the player. A sideways or forward offset
// makes the eye swing round as the root turns, so aiming from the eye's old place would miss, most
// visibly on near targets.
struct AimCase {
  const char* name;
  Vec3 cameraOffset;
  Vec3 target;
};

class LookAt : public PlayerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(LookAt, CameraForwardPointsAtTheTarget) {
  camera->transform().setLocalPosition(GetParam().cameraOffset);
  // Starting from a heading of 37 shows that the aim does not depend on the player facing along
  // +z.
  player->transform().setRotation(Quat::Euler(0, 37, 0));
  fpc->lookAt(GetParam().target);
  // The eye is read after lookAt(), because turning the root can move it. No frame has run yet, so
  // the aim must take effect within the call.
  const Vec3 eye = camera->transform().position();
  const Vec3 want = (GetParam().target - eye).normalized();
  // A dot product of 0.99999 allows about a quarter of a degree of error; the 0.9999 used after
  // the frame allows about 0.8.
  EXPECT_GT(Dot(camera->transform().forward(), want), 0.99999f);
  EXPECT_NEAR(player->transform().forward().y, 0, 1e-5f) << "the root stays upright";
  // The aim survives the next frame: nothing snaps back.
  frame();
  EXPECT_GT(Dot(camera->transform().forward(), (GetParam().target - camera->transform().position()).normalized()),
            0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Targets, LookAt,
                         ::testing::Values(AimCase{"Ahead", kCameraOffset, {0, 1.75f, 10}},
                                           AimCase{"Behind", kCameraOffset, {-3, 1.0f, -8}},
                                           AimCase{"BelowRight", kCameraOffset, {4, 0, 1}},
                                           AimCase{"Above", kCameraOffset, {-2, 6, 3}},
                                           AimCase{"OffAxisCamera", {0.4f, 0.7f, 0.3f}, {5, 1, -2}},
                                           AimCase{"OffAxisClose", {0.4f, 0.7f, 0.3f}, {1.5f, 1.2f, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The direction is about 89 degrees down, so the pitch stops at 80. The small equal x and z parts
// still give a heading of 45, which the pitch limit must not disturb.
TEST_F(PlayerTest, LookAtBeyondThePitchLimitAimsAsFarAsAllowed) {
  const Vec3 eye = camera->transform().position();
  fpc->lookAt(eye + Vec3{0.1f, -10, 0.1f});  // almost straight down
  EXPECT_FLOAT_EQ(fpc->angles().pitch, 80.0f);
  EXPECT_NEAR(fpc->angles().yaw, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace touchtest
