// Transform arithmetic: Euler order, hierarchy, world and local views.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

struct EulerCase {
  Vec3 deg;
};
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Compares rotations, not angles, because several Euler triples name one rotation and the way back
// may pick another than the one given.
TEST_P(EulerRoundTrip, QuaternionGivesBackTheSameRotation) {
  Quat q = Quat::Euler(GetParam().deg);
  Quat back = Quat::Euler(q.eulerAngles());
  EXPECT_LT(Angle(q, back), 0.01f);
}
// {90, 45, 0} is the awkward case: at a pitch of 90 yaw and roll turn about the same line, so only
// their combination can be recovered.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{45, 0, 0}}, EulerCase{{115, 0, 0}},
                                           EulerCase{{10, 20, 30}}, EulerCase{{-30, 270, 5}},
                                           EulerCase{{90, 45, 0}}, EulerCase{{0, 180, 0}}));

TEST(Transform, RotationFollowsTheAuthoredAxes) {
  EXPECT_TRUE(NearlyEqual(Quat::Euler(0, 90, 0) * Vec3::forward(), {1, 0, 0}));
  EXPECT_TRUE(NearlyEqual(Quat::Euler(90, 0, 0) * Vec3::forward(), {0, -1, 0}));
  EXPECT_TRUE(NearlyEqual(Quat::LookRotation({1, 0, 0}) * Vec3::forward(), {1, 0, 0}));
}

TEST(Transform, ChildrenMoveWithTheirParentAndKeepWorldPlaceWhenReparented) {
  Runtime rt;
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c");
  p->transform().setPosition({10, 0, 0});
  p->transform().setEulerAngles({0, 90, 0});
  c->transform().setPosition({10, 0, 5});
  c->transform().SetParent(&p->transform());
  EXPECT_TRUE(NearlyEqual(c->transform().position(), {10, 0, 5}));
  // The child stands (0, 0, 5) from its parent in world axes. The parent's yaw of 90 points its
  // own x along world -z, so that offset reads as (-5, 0, 0).
  EXPECT_TRUE(NearlyEqual(c->transform().localPosition(), {-5, 0, 0}));
  p->transform().setPosition({0, 0, 0});
  EXPECT_TRUE(NearlyEqual(c->transform().position(), {0, 0, 5}));
  EXPECT_EQ(p->transform().Find("c"), &c->transform());
  // Passing false keeps the local values instead of the world place, so (-5, 0, 0) now counts from
  // the world origin.
  c->transform().SetParent(nullptr, false);
  EXPECT_TRUE(NearlyEqual(c->transform().position(), {-5, 0, 0}));
}

TEST(Transform, AuthoredEulerAnglesReadBackAsSet) {
  Runtime rt;
  GameObject* pole = GameObject::Create("pole");
  pole->transform().setLocalEulerAngles({115, 0, 0});
  // Angles worked out from the quaternion could read (65, 180, 180), which is the same rotation,
  // so the authored 115 has to survive as it was set.
  EXPECT_FLOAT_EQ(pole->transform().localEulerAngles().x, 115.0f);
  EXPECT_TRUE(NearlyEqual(pole->transform().localRotation() * Vec3::forward(),
                          Quat::AngleAxis(115, Vec3::right()) * Vec3::forward()));
}

}  // namespace
