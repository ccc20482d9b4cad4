// Rotation tweens: the shortest way by default, whole turns on request, overshoot with back
// easing, turning to face a point.
#include <algorithm>
#include <cmath>

#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// From 350 to 10 the short way is 20 degrees, which makes 2 degrees a frame over ten frames. Going
// the long way would pass through 180 and push the worst angle far beyond the limit.
TEST_F(TweenTest, ShortestWayFrom350To10PassesThroughZeroNot180) {
  GameObject* lever = make("lever");
  lever->transform().setLocalEulerAngles({350, 0, 0});
  tween::RotateLocal(lever, {10, 0, 0}, 1.0f).setEase(tween::Ease::Linear);
  float worst = 0;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    worst = std::max(worst, Angle(lever->transform().localRotation(), Quat::identity()));
    // The fifth frame is the halfway point, where the lever should be at 350 + 10 = 360, the same
    // orientation as zero.
    if (i == 4) {
      EXPECT_LT(Angle(lever->transform().localRotation(), Quat::identity()), 0.01f);
    }
  }
  EXPECT_LE(worst, 10.01f);  // never further from 0 than the two ends
  EXPECT_TRUE(NearlyEqual(lever->transform().localEulerAngles(), {10, 0, 0}, 1e-3f));
}

TEST_F(TweenTest, ShortestWayIgnoresWholeTurnsWhileBeyond360MakesThem) {
  struct Case {
    tween::RotateMode mode;
    float halfwayAngle;  // from the start orientation
  };
  // A target of -360 is the same orientation as the start, so the shortest way does not move at
  // all, while Beyond360 makes the full turn and is 180 away at half time.
  const Case cases[] = {{tween::RotateMode::Shortest, 0}, {tween::RotateMode::Beyond360, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.halfwayAngle);
    GameObject* tap = make("valve");
    bool done = false;
    tween::RotateLocal(tap, {0, -360, 0}, 2.0f, c.mode).setEase(tween::Ease::Linear)
        .setOnComplete([&] { done = true; });
    frames(5);
    // Five frames are 0.5 of 2 s, a quarter of the turn, so the angle is half of what it will be
    // at the halfway point.
    EXPECT_NEAR(Angle(tap->transform().localRotation(), Quat::identity()), c.halfwayAngle / 2, 0.05f);
    // Angle has no sign, and at the halfway point a left and a right turn look alike. The
    // direction can therefore only be told here, at a quarter turn.
    if (c.mode == tween::RotateMode::Beyond360) {
      EXPECT_NEAR(tween_test::yawOf(tap->transform()), -90.0f, 0.05f);  // turning the given way
    }
    frames(5);
    EXPECT_NEAR(Angle(tap->transform().localRotation(), Quat::identity()), c.halfwayAngle, 0.05f);
    frames(10);
    // The callback is also due in the shortest mode, where nothing visibly moves: the tween still
    // runs its full time.
    EXPECT_TRUE(done);
    EXPECT_LT(Angle(tap->transform().localRotation(), Quat::identity()), 0.05f);
  }
}

TEST_F(TweenTest, WorldRotationUnderATurnedParentEndsAtTheWorldTarget) {
  GameObject* parent = make("holder");
  parent->transform().setEulerAngles({0, 90, 0});
  GameObject* pipe = make("hose");
  pipe->transform().SetParent(&parent->transform(), false);
  Quat want = Quat::Euler(0, -45, 0);
  tween::RotateTo(pipe, want, 0.1f);
  frames(1);
  EXPECT_LT(Angle(pipe->transform().rotation(), want), 0.05f);
  // The parent is turned by 90 about the same axis, so a world yaw of -45 needs a local yaw of -45
  // - 90 = -135. Writing the target straight into the local rotation would end at a world yaw of
  // 45.
  EXPECT_LT(Angle(pipe->transform().localRotation(), Quat::Euler(0, -135, 0)), 0.05f);
}

TEST_F(TweenTest, OutBackRotationOvershootsThenSettles) {
  GameObject* go = make();
  // Out-back rises to about 1.1 before it settles, so the yaw should peak near 99 degrees; at the
  // sixth frame it is about 98.9. If progress were clamped to 1, it would never pass 90.
  tween::Rotate(go, {0, 90, 0}, 1.0f).setEase(tween::Ease::OutBack);
  float maxYaw = 0;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    maxYaw = std::max(maxYaw, tween_test::yawOf(go->transform()));
  }
  EXPECT_GT(maxYaw, 95.0f);
  EXPECT_NEAR(tween_test::yawOf(go->transform()), 90.0f, 1e-3f);
}

TEST_F(TweenTest, LookAtTurnsTowardsThePointSeenWhenItBegan) {
  GameObject* walker = make("walker");
  walker->transform().setPosition({5, 0, 5});
  tween::LookAt(walker, {5, 0, -5}, 0.2f).setEase(tween::Ease::Linear);
  frames(1);
  float mid = tween_test::yawOf(walker->transform());
  // The point lies directly behind, so turning left or right is equally short. The absolute value
  // accepts either side.
  EXPECT_NEAR(std::fabs(mid), 90.0f, 0.05f);  // half of the 180 degree turn
  // From the origin the point would lie at a yaw of 135. Ending at 180 shows that the goal was
  // fixed when the tween began and is not worked out again from the new position.
  walker->transform().setPosition({0, 0, 0});  // moving on does not change the goal
  frames(1);
  EXPECT_NEAR(std::fabs(tween_test::yawOf(walker->transform())), 180.0f, 0.05f);
}

}  // namespace
