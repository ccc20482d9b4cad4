// The AI driver on its own: following a route, halting and holding in chase mode with no
// target, resuming from where it stopped, and chasing a target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "kits/vehicle/vehicle_ai.h"

using namespace engine;
using kits::VehicleAI;

namespace {

// Runs a VehicleAI in steps of 0.02 s and judges it from outside, by its speed, position, waypoint
// index and route-end callback. The fixture puts a car with a three-point route at the origin, and
// driveToEnd records extremes along the way that the tests hold against the AI's own settings,
// such as brake and waypointRadius. Tests change behaviour by writing mode or chaseTarget between
// steps, and the effect shows in the steps that follow. The empty-route test makes its own
// runtime, since the fixture's car already has a route.
constexpr float kStep = 0.02f;  // one frame is one fixed step

// A long straight, a right turn, a left turn.
const std::vector<Vec3> kRoute = {{0, 0, 60}, {30, 0, 60}, {30, 0, 90}};

// Distance from the polyline start -> route points.
float offRoute(Vec3 p) {
  // Takes the smallest distance over the segments, the first of which starts at the origin, where
  // the car does. Neighbouring points must differ, or Dot(ab, ab) would be zero.
  float best = 1e9f;
  Vec3 a{};
  for (Vec3 b : kRoute) {
    Vec3 ab = b - a;
    // t is how far along the segment the nearest point lies, clamped so that it can't slide past
    // either end. For p = (5, 0, 30) on the first segment, 1800 / 3600 = 0.5 gives (0, 0, 30), a
    // distance of 5.
    float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, Distance(p, a + ab * t));
    a = b;
  }
  return best;
}

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    car = GameObject::Create("Car");
    ai = car->AddComponent<VehicleAI>();
    ai->setRoute(kRoute);
    // Counts instead of setting a flag, so a second call for the same route would show.
    ai->onRouteEnd = [this](VehicleAI&) { ++ends; };
  }
  Vec3 pos() const { return car->transform().position(); }
  // Steps until the route ends or `seconds` pass, watching the speed limit and how close
  // the car comes to each waypoint.
  void driveToEnd(float seconds) {
    // closest starts afresh on each call, so it knows nothing of waypoints passed earlier, while
    // topSpeed and widest carry on from their previous values.
    closest.assign(kRoute.size(), 1e9f);
    for (float t = 0; t < seconds && !ai->reachedEnd(); t += kStep) {
      rt.step(kStep);
      topSpeed = std::max(topSpeed, ai->speed());
      widest = std::max(widest, offRoute(pos()));
      for (size_t i = 0; i < kRoute.size(); ++i) closest[i] = std::min(closest[i], Distance(pos(), kRoute[i]));
    }
  }

  Runtime rt;
  GameObject* car = nullptr;
  VehicleAI* ai = nullptr;
  int ends = 0;
  float topSpeed = 0;
  float widest = 0;  // furthest from the route line
  std::vector<float> closest;
};

TEST_F(VehicleTest, DrivesTheRouteAndStopsAtItsEnd) {
  rt.runFor(1.0, kStep);
  EXPECT_NEAR(ai->speed(), ai->acceleration * 1.0f, 0.1f) << "speeds up at its acceleration";

  driveToEnd(60);
  ASSERT_TRUE(ai->reachedEnd()) << "the car never reached the end of its route";
  EXPECT_EQ(ends, 1);
  // The index ends one past the last of the three points, 0 to 2.
  EXPECT_EQ(ai->currentWaypoint(), 3);
  EXPECT_FLOAT_EQ(topSpeed, ai->maxSpeed) << "cruises at, never above, its speed";
  EXPECT_LT(closest[0], ai->waypointRadius + 1.0f);
  EXPECT_LT(closest[1], ai->waypointRadius + 1.0f);
  EXPECT_LT(widest, 1.0f) << "slows for corners instead of swinging wide of them";
  EXPECT_LT(Distance(pos(), kRoute[2]), 0.2f) << "brakes to a stop on the last point";

  // Five more seconds at the end show that the car doesn't creep and the callback isn't repeated.
  Vec3 end = pos();
  rt.runFor(5.0, kStep);
  EXPECT_EQ(pos(), end);
  EXPECT_EQ(ai->speed(), 0.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(VehicleTest, ChaseWithNoTargetBrakesHoldsAndResumesWhereItStopped) {
  // At a cruise of 10 the car covers at most 40 of the 60 units to the first corner, leaving it on
  // the straight, where distance between two positions equals distance driven.
  rt.runFor(4.0, kStep);
  float v0 = ai->speed();
  ASSERT_GT(v0, 9.0f);
  int wp = ai->currentWaypoint();
  Vec3 halfway = pos();

  ai->mode = VehicleAI::Mode::Chase;
  float last = v0;
  int steps = 0;
  // The limit of 500 steps, 10 s, lets a car that never stops fail the next assertion instead of
  // hanging the test.
  while (ai->speed() > 0 && steps < 500) {
    rt.step(kStep);
    ++steps;
    EXPECT_GE(ai->speed(), last - ai->brake * kStep - 1e-4f) << "brakes, does not stop dead";
    last = ai->speed();
  }
  ASSERT_EQ(ai->speed(), 0.0f);
  // Constant braking from v0 takes v0 / brake seconds and v0² / (2 * brake) units: from 10 with a
  // brake of 5, that would be 2 s and 10 units. The margins allow for whole steps.
  EXPECT_NEAR(steps * kStep, v0 / ai->brake, 2 * kStep);
  EXPECT_NEAR(Distance(pos(), halfway), v0 * v0 / (2 * ai->brake), 0.3f);

  Vec3 stopped = pos();
  Quat facing = car->transform().rotation();
  rt.runFor(10.0, kStep);
  EXPECT_EQ(pos(), stopped) << "holds still while chasing nothing";
  EXPECT_EQ(car->transform().rotation(), facing);
  EXPECT_EQ(ai->currentWaypoint(), wp);

  ai->mode = VehicleAI::Mode::FollowWaypoints;
  rt.step(kStep);
  // One step from rest adds at most acceleration * kStep of speed, and so that times kStep of
  // distance. A car that had kept its old speed of over 9 would jump about 0.2.
  EXPECT_LE(Distance(pos(), stopped), ai->acceleration * kStep * kStep + 1e-4f)
      << "pulls away from rest at the spot it stopped";
  EXPECT_EQ(ai->currentWaypoint(), wp) << "carries on towards the same waypoint";
  driveToEnd(60);
  EXPECT_TRUE(ai->reachedEnd());
  EXPECT_EQ(ends, 1);
  EXPECT_LT(Distance(pos(), kRoute[2]), 0.2f);
}

TEST_F(VehicleTest, HaltedInATurnItResumesTheTurn) {
  // Stop while swinging round the first corner: the car must not skip or re-drive it.
  while (ai->currentWaypoint() < 1) rt.step(kStep);
  // The index moves on to 1 as the car comes to the first corner, so half a second later it is
  // still turning.
  rt.runFor(0.5, kStep);
  ai->mode = VehicleAI::Mode::Chase;
  rt.runFor(5.0, kStep);
  EXPECT_EQ(ai->currentWaypoint(), 1);
  ai->mode = VehicleAI::Mode::FollowWaypoints;
  driveToEnd(60);
  EXPECT_TRUE(ai->reachedEnd());
  // Only the second waypoint is checked, because the first was passed before driveToEnd began
  // recording.
  EXPECT_LT(closest[1], ai->waypointRadius + 1.0f);
}

TEST_F(VehicleTest, ChasesATargetAndHoldsWhenItIsGone) {
  GameObject* target = GameObject::Create("Leader");
  target->transform().setPosition({0, 0, 30});
  ai->mode = VehicleAI::Mode::Chase;
  ai->chaseTarget = &target->transform();
  rt.runFor(15.0, kStep);
  EXPECT_EQ(ai->speed(), 0.0f);
  EXPECT_NEAR(Distance(pos(), target->transform().position()), ai->chaseStopDistance, 0.3f);

  target->transform().setPosition({0, 0, 60});
  rt.runFor(2.0, kStep);
  EXPECT_GT(ai->speed(), 0.0f) << "follows when the target moves on";
  // chaseTarget is deliberately left as it was: the AI has to notice by itself that the target is
  // gone. The 5 s that follow give it time to brake before its position is noted.
  Destroy(target);
  rt.runFor(5.0, kStep);
  Vec3 held = pos();
  rt.runFor(2.0, kStep);
  EXPECT_EQ(pos(), held) << "a destroyed target counts as none";
  // Chasing never counts as finishing the route, even though one is set.
  EXPECT_EQ(ends, 0);
}

struct CruiseCase {
  const char* name;
  float multiplier;
  float expected;
};
class VehicleCruise : public VehicleTest, public ::testing::WithParamInterface<CruiseCase> {};

TEST_P(VehicleCruise, SpeedMultiplierScalesTheCruise) {
  ai->setSpeedMultiplier(GetParam().multiplier);
  // Long enough to reach the cruising speed, yet at 10 the car covers at most 50 units and stays
  // short of the corner at 60, where it would slow down.
  rt.runFor(5.0, kStep);
  EXPECT_NEAR(ai->speed(), GetParam().expected, 1e-3f);
}

// A negative multiplier acts as zero; it doesn't make the car reverse.
INSTANTIATE_TEST_SUITE_P(Multipliers, VehicleCruise,
                         ::testing::Values(CruiseCase{"Full", 1.0f, 10.0f}, CruiseCase{"Half", 0.5f, 5.0f},
                                           CruiseCase{"Stopped", 0.0f, 0.0f},
                                           CruiseCase{"NegativeIsStopped", -1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, FrozenAtTimeScaleZero) {
  rt.runFor(2.0, kStep);
  Vec3 at = pos();
  Time::setTimeScale(0);
  rt.runFor(3.0, kStep);
  EXPECT_EQ(pos(), at);
  Time::setTimeScale(1);
  rt.step(kStep);
  EXPECT_NE(pos(), at);
}

TEST(VehicleRoute, EmptyRouteHoldsAndRouteFromChildrenKeepsOrder) {
  Runtime rt;
  GameObject* path = GameObject::Create("Route");
  // The offset shows whether points come back in world space: a local z of 10 must be read as
  // (100, 0, 10).
  path->transform().setPosition({100, 0, 0});
  // The last point lies nearest, so sorting by distance would give a different order from that of
  // the children.
  for (float z : {10.0f, 20.0f, 5.0f}) {
    GameObject* p = GameObject::Create("Point");
    p->transform().SetParent(&path->transform());
    p->transform().setLocalPosition({0, 0, z});
  }
  EXPECT_EQ(VehicleAI::RouteFromChildren(path->transform()),
            (std::vector<Vec3>{{100, 0, 10}, {100, 0, 20}, {100, 0, 5}}));

  GameObject* car = GameObject::Create("Car");
  auto* ai = car->AddComponent<VehicleAI>();
  int ends = 0;
  ai->onRouteEnd = [&](VehicleAI&) { ++ends; };
  rt.runFor(2.0, kStep);
  // With no route the car stays put, and having nowhere to go isn't the same as having arrived: no
  // callback, and reachedEnd stays false.
  EXPECT_EQ(car->transform().position(), Vec3{});
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(ai->reachedEnd());
}

}  // namespace
