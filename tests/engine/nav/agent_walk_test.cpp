// Agents walking on purpose-built grounds: around obstacles, to odd goals, stopped,
// disabled, turned, braked and re-placed.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/nav/nav_fixture.h"

namespace navtest {
namespace {

// Steps frames until `done` or `seconds` run out; checks every frame that the agent stays
// a finite point clear of `avoid`. Returns the seconds it took (or `seconds`).
template <class Done>
float walk(Runtime& rt, NavMeshAgent& a, float seconds, Done done,
           const NavObstacle* avoid = nullptr) {
  // The condition is tested before each frame, so a walk that is already done takes no step and
  // returns 0. Running out of time is not a failure here; callers check for arrival themselves.
  float t = 0;
  while (t < seconds && !done()) {
    rt.step(kFrame);
    t += kFrame;
    const Vec3 p = a.transform().position();
    EXPECT_TRUE(finite(p)) << "at " << t << " s";
    if (avoid) {
      // With a radius of 0.6 the agent's centre must stay more than 0.4 m from the footprint; the
      // 0.2 m is slack for the mesh's coarseness.
      EXPECT_GT(outsideBy(*avoid, p), kRadius - 0.2f) << "at " << t << " s";
    }
    // One bad frame is enough; going on would repeat the same message for every frame left. A
    // failure from earlier in the test ends the walk too, after a single frame.
    if (::testing::Test::HasFailure()) break;
  }
  return t;
}

TEST_F(WallFloor, AgentWalksAroundTheWallAndReportsItsCorners) {
  NavMeshAgent* a = agentAt({0, 0, -5});
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  EXPECT_TRUE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  // A copy, because the agent's own corner list shrinks as it walks.
  const std::vector<Vec3> corners = a->path().corners;
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(Distance(corners.front(), {0, 0, -5}), 0.05f);
  EXPECT_LT(Distance(corners.back(), {0, 0, 5}), 0.05f);
  EXPECT_NEAR(a->remainingDistance(), a->path().length(), 1e-4f);
  const float length = a->remainingDistance();
  // Straight through the wall would be 10 m. Round an end, 6 m plus the 0.6 m radius to the side,
  // it is about 2 x sqrt(6.6^2 + 5^2) = 16.6 m.
  EXPECT_GT(length, 16.0f);

  // Midway the corners still ahead start where it stands and get fewer.
  rt.runFor(2.0, kFrame);
  ASSERT_TRUE(a->hasPath());
  EXPECT_LT(Distance(a->path().corners.front(), a->transform().position()), 0.05f);
  EXPECT_LT(a->remainingDistance(), length - 6.0f);
  EXPECT_NEAR(a->velocity().length(), a->speed, 0.05f) << "cruising at full speed";
  const Vec3 facing = a->transform().forward();
  EXPECT_GT(Dot(facing, a->velocity().normalized()), 0.9f) << "faces where it walks";

  // The two seconds already walked are added, so t covers the whole trip.
  const float t = 2.0f + walk(
                             rt, *a, 10, [&] { return !a->hasPath(); }, wall);
  EXPECT_LT(Distance(a->transform().position(), {0, 0, 5}), 0.05f);
  EXPECT_NEAR(a->transform().position().y, 0.0f, 0.01f) << "stands on the ground, not above";
  // Distance over speed, plus the time spent speeding up and braking.
  EXPECT_GT(t, length / a->speed);
  // Speeding up and braking each lose half of speed / acceleration against cruising, together one
  // whole. A speed of 4 and an acceleration of 8 would add 0.5 s; the 0.2 s is slack.
  EXPECT_LT(t, length / a->speed + a->speed / a->acceleration + 0.2f);
  // Compared exactly: arrival has to clear the motion and the path, not just bring them close to
  // zero.
  EXPECT_EQ(a->velocity(), Vec3::zero());
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_TRUE(a->path().corners.empty());
  EXPECT_LT(Distance(a->destination(), {0, 0, 5}), 0.05f);
}

// Goals an agent cannot reach as asked: it goes to the nearest reachable point instead.
struct OddGoal {
  const char* name;
  Vec3 goal;
  Vec3 expectStop;  // within 0.4 m, seen from above
};

class OddGoals : public WallFloor, public ::testing::WithParamInterface<OddGoal> {};

TEST_P(OddGoals, AgentEndsAtTheNearestReachablePoint) {
  const OddGoal& g = GetParam();
  // A closed ring of walls around x, z 3..9.
  box({6, 1, 3}, {6, 2, 0.5f});
  box({6, 1, 9}, {6, 2, 0.5f});
  box({3, 1, 6}, {0.5f, 2, 6});
  box({9, 1, 6}, {0.5f, 2, 6});
  // Starts outside the ring, so a goal within it can only be approached from the outside.
  NavMeshAgent* a = agentAt({-5, 0, -5});
  ASSERT_TRUE(a->SetDestination(g.goal));
  walk(
      rt, *a, 15, [&] { return !a->hasPath(); }, wall);
  ASSERT_FALSE(a->hasPath()) << "never arrived";
  const Vec3 p = a->transform().position();
  EXPECT_LT(flatDistance(p, g.expectStop), 0.4f) << "stopped at " << p.x << ", " << p.z;
  // The destination is replaced by the point actually reachable, so code that measures its
  // distance to it still sees the agent arrive.
  EXPECT_LT(Distance(p, a->destination()), 0.05f) << "destination reads where it went";
  Vec3 onMesh;
  EXPECT_TRUE(NavMesh::SamplePosition(p, onMesh, 0.05f));
}

// Stops follow from the 0.6 m radius. The wall's face at z 0.5 gives 1.1, the floor's rim at 10
// gives 9.4, and the ring's outer face at 3 - 0.25 = 2.75 gives 2.15. The goal at z 0.2 is nearer
// the far face, so the agent walks round to that side.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddGoals,
    ::testing::Values(OddGoal{"InsideTheWall", {2, 1, 0.2f}, {2, 0, 1.1f}},
                      OddGoal{"FarOffTheFloor", {-80, 0, 70}, {-9.4f, 0, 9.4f}},
                      OddGoal{"HighAboveTheFloor", {-5, 40, 5}, {-5, 0, 5}},
                      OddGoal{"InsideAClosedRing", {6.5f, 0, 5}, {6.5f, 0, 2.15f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallFloor, NonFiniteGoalIsRefusedAndTheAgentStaysPut) {
  NavMeshAgent* a = agentAt({-5, 0, -5});
  // A good goal first, so that the refusals below have a path they could wrongly drop.
  ASSERT_TRUE(a->SetDestination({5, 0, -5}));
  LogCapture log;
  EXPECT_FALSE(a->SetDestination({NAN, 0, 0}));
  EXPECT_TRUE(log.contains("the destination is not a finite point", LogLevel::Warning));
  EXPECT_TRUE(a->hasPath()) << "the earlier path is kept";
  EXPECT_FALSE(a->Warp({0, INFINITY, 0}));
  rt.runFor(5.0, kFrame);
  EXPECT_LT(Distance(a->transform().position(), {5, 0, -5}), 0.05f);
}

TEST_F(WallFloor, NoGroundMeansNoPathAndNoMovement) {
  // Switched off before anything asks for the mesh, so the first build finds no ground.
  floor->gameObject().SetActive(false);
  LogCapture log;
  NavMeshAgent* a = agentAt({1, 0, 1});
  EXPECT_FALSE(a->SetDestination({3, 0, 3}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->isOnNavMesh());
  rt.runFor(1.0, kFrame);
  EXPECT_EQ(a->transform().position(), Vec3(1, 0, 1));
  // Asking for a path and a second of frames leave a single message: a failed build is not tried
  // again each frame.
  EXPECT_EQ(log.count("Navigation mesh not built"), 1);
}

TEST_F(WallFloor, StoppedFlagHaltsAtOnceAndClearingItWalksOn) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  rt.runFor(1.0, kFrame);
  a->isStopped = true;
  // One frame lets the agent see the flag; the place it must hold is read after that.
  rt.step(kFrame);
  const Vec3 held = a->transform().position();
  rt.runFor(2.0, kFrame);
  EXPECT_EQ(a->transform().position(), held);
  EXPECT_EQ(a->velocity(), Vec3::zero());
  EXPECT_TRUE(a->hasPath()) << "a stopped agent keeps its path";
  a->isStopped = false;
  walk(rt, *a, 8, [&] { return !a->hasPath(); });
  EXPECT_LT(Distance(a->transform().position(), {8, 0, -5}), 0.05f);
}

TEST_F(WallFloor, DisabledAgentKeepsItsPlaceAndWalksOnWhenEnabled) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  rt.runFor(1.0, kFrame);
  a->setEnabled(false);
  // Read with no frame in between, so disabling must take effect immediately.
  const Vec3 held = a->transform().position();
  rt.runFor(2.0, kFrame);
  EXPECT_EQ(a->transform().position(), held);
  // Moved by something else while off: it sets out from the new place.
  a->transform().setPosition({-8, 0, 5});
  a->setEnabled(true);
  rt.step(kFrame);
  // One frame covers only a few centimetres. An agent that still remembered its old place would be
  // back near z -5, 10 m away.
  EXPECT_LT(flatDistance(a->transform().position(), {-8, 0, 5}), 0.1f);
  walk(
      rt, *a, 12, [&] { return !a->hasPath(); }, wall);
  EXPECT_LT(Distance(a->transform().position(), {8, 0, -5}), 0.05f);
}

TEST_F(WallFloor, DisabledAgentPlansButWaits) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  a->setEnabled(false);
  // Planning works while disabled; only the walking waits, so no second request is needed after
  // enabling.
  ASSERT_TRUE(a->SetDestination({-2, 0, -5}));
  rt.runFor(1.0, kFrame);
  EXPECT_EQ(a->transform().position(), Vec3(-8, 0, -5));
  a->setEnabled(true);
  rt.runFor(3.0, kFrame);
  EXPECT_LT(Distance(a->transform().position(), {-2, 0, -5}), 0.05f);
}

// A pedestrian's walk and stop, as shop customers do it every frame.
TEST_F(WallFloor, WalkStopCycleArrivesWithinTheThreshold) {
  NavMeshAgent* a = agentAt({0, 0, -5});
  const Vec3 place{0, 0, 5};
  ASSERT_TRUE(a->SetDestination(place));  // set when the customer starts
  int frames = 0;
  // At most 900 frames, 15 s at 60 per second.
  while (frames++ < 60 * 15) {
    if (Distance(a->destination(), a->transform().position()) < 0.5f && a->isActiveAndEnabled()) {
      a->isStopped = true;  // stop
      a->setEnabled(false);
      break;
    }
    a->setEnabled(true);  // walk
    a->isStopped = false;
    // The same goal is set again on every frame. This must not bring the agent back to rest each
    // time, or it would not get there within the frame limit.
    ASSERT_TRUE(a->SetDestination(place));
    rt.step(kFrame);
  }
  // Holds only if the loop left through the stop branch; running out of frames would leave the
  // agent enabled.
  EXPECT_FALSE(a->isActiveAndEnabled());
  EXPECT_LT(Distance(a->transform().position(), place), 0.5f);
}

TEST_F(WallFloor, TurnsNoFasterThanItsAngularSpeed) {
  NavMeshAgent* a = agentAt({0, 0, -5});
  a->angularSpeed = 90;
  a->transform().setEulerAngles({0, 0, 0});  // facing +z; the goal lies along -x
  ASSERT_TRUE(a->SetDestination({-8, 0, -5}));
  Quat last = a->transform().rotation();
  for (int i = 0; i < 20; ++i) {
    // At 90 degrees per second a 0.1 s frame allows 9 degrees. The quarter turn to 270 needs ten
    // such frames, and the loop gives twenty.
    rt.step(0.1f);
    const Quat now = a->transform().rotation();
    EXPECT_LE(Angle(last, now), 9.0f + 0.01f);
    last = now;
  }
  EXPECT_NEAR(a->transform().eulerAngles().y, 270.0f, 0.5f) << "came round to face -x";
}

TEST_F(WallFloor, StoppingDistanceEndsThatFarShort) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  a->stoppingDistance = 2;
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  walk(rt, *a, 8, [&] { return !a->hasPath(); });
  const float left = Distance(a->transform().position(), {8, 0, -5});
  // The walk ends by itself, with the path dropped, about 14 m along the 16 m line.
  EXPECT_GT(left, 1.9f);
  EXPECT_LT(left, 2.05f);
}

TEST_F(WallFloor, PausedTimeHoldsAgents) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  // Frames still run at scale 0, but no game time passes in them. The scale goes back to 1 below
  // so the same agent can be seen to set off.
  Time::setTimeScale(0);
  rt.runFor(1.0, kFrame);
  EXPECT_EQ(a->transform().position(), Vec3(-8, 0, -5));
  Time::setTimeScale(1);
  rt.runFor(1.0, kFrame);
  EXPECT_GT(a->transform().position().x, -6.0f);
}

// A path probe: speed 0, carried by something else, asked for a path every frame.
TEST_F(WallFloor, ProbeFollowsItsCarrierAndItsCornersStartThere) {
  NavMeshAgent* probe = agentAt({-5, 0, -5}, "player");
  probe->speed = 0;
  ASSERT_TRUE(probe->SetDestination({0, 0, 5}));
  rt.runFor(1.0, kFrame);
  EXPECT_EQ(probe->transform().position(), Vec3(-5, 0, -5)) << "a probe never moves itself";
  ASSERT_TRUE(probe->hasPath());
  EXPECT_GE(probe->path().corners.size(), 3u);
  // From x -5 to a goal at x 0 the western way never needs to go east of the goal, so one corner
  // beyond x 1 would mean the other end.
  for (Vec3 c : probe->path().corners) EXPECT_LT(c.x, 1.0f) << "round the wall's west end";

  // The carrier walks round to the east side; the path follows after a frame.
  probe->transform().setPosition({7.5f, 0, -5});
  // The new request and one frame must both come before the corners are read, since they are to
  // start from the carrier's new place.
  ASSERT_TRUE(probe->SetDestination({0, 0, 5}));
  rt.step(kFrame);
  ASSERT_TRUE(probe->hasPath());
  EXPECT_LT(flatDistance(probe->path().corners.front(), {7.5f, 0, -5}), 0.05f);
  for (Vec3 c : probe->path().corners) EXPECT_GT(c.x, -1.0f) << "now round the east end";
  EXPECT_EQ(probe->transform().position(), Vec3(7.5f, 0, -5));
}

TEST_F(WallFloor, WarpJumpsOntoTheMeshAndDropsThePath) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  a->baseOffset = 1;
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  // z 0.3 lies within the wall's 0.5 m half thickness, so the warp has to move the point out to
  // the nearest mesh.
  ASSERT_TRUE(a->Warp({0, 0, 0.3f}));  // inside the wall
  EXPECT_FALSE(a->hasPath());
  const Vec3 p = a->transform().position();
  EXPECT_GT(outsideBy(*wall, p), kRadius - 0.2f);
  EXPECT_NEAR(p.y, 1.0f, 0.01f) << "origin a base offset above the ground";
  rt.runFor(1.0, kFrame);
  // With the path gone, a second of frames must not carry it on towards the old goal.
  EXPECT_EQ(a->transform().position(), p);
}

TEST_F(WallFloor, RebuildWhileWalkingReroutesAroundTheNewBox) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  rt.runFor(0.5, kFrame);
  // Spans z -7.5..-2.5 across the agent's straight line, leaving 2 m towards the wall and 2.5 m
  // towards the rim, both wide enough for a 0.6 m radius.
  NavObstacle* block = box({0, 1, -5}, {2, 2, 5});
  // Markers added after a build count only once the mesh is built again, here with the agent
  // already on its way.
  ASSERT_TRUE(world().build());
  walk(
      rt, *a, 12, [&] { return !a->hasPath(); }, block);
  EXPECT_LT(Distance(a->transform().position(), {8, 0, -5}), 0.05f);
}

TEST_F(WallFloor, DestroyingAgentsMidWalkIsSafe) {
  NavMeshAgent* a = agentAt({-8, 0, -5});
  NavMeshAgent* b = agentAt({-8, 0, -7});
  ASSERT_TRUE(a->SetDestination({8, 0, -5}));
  ASSERT_TRUE(b->SetDestination({8, 0, -7}));
  rt.runFor(0.5, kFrame);
  // From here on `a` is not touched again; the frames that follow must run without it while `b`
  // keeps walking.
  Destroy(&a->gameObject());
  rt.runFor(0.5, kFrame);
  b->gameObject().SetActive(false);
  rt.runFor(0.5, kFrame);
  // Nothing sets a new goal after this, so `b` has to finish the walk it began before it was
  // switched off.
  b->gameObject().SetActive(true);
  walk(rt, *b, 8, [&] { return !b->hasPath(); });
  EXPECT_LT(Distance(b->transform().position(), {8, 0, -7}), 0.05f);
}

TEST(NavAgentSlope, WalksUpARampStandingOnIt) {
  Runtime rt;
  floorBox({0, 0, 0}, {10, 0.2f, 8});        // x -5..5
  floorBox({12.5f, 1.5f, 0}, {5, 0.2f, 8});  // a platform 1.5 m up, x 10..15
  // A ramp from the floor's edge up to the platform: 5 m run, 1.5 m rise (about 17 deg).
  GameObject* ramp = GameObject::Create("ramp");
  // The position is the slab's centre, so half its 0.2 m thickness is taken off to bring the top
  // face to 0.75 at mid-ramp.
  ramp->transform().setPosition({7.5f, 0.75f - 0.1f, 0});
  // atan(1.5 / 5) is 16.699 degrees, and the slope's length is sqrt(5^2 + 1.5^2) = 5.22 m.
  ramp->transform().setEulerAngles({0, 0, 16.699f});
  ramp->AddComponent<NavWalkable>()->size = {5.22f, 0.2f, 8};
  NavMeshAgent* a = agentAt({-3, 0, 0});
  ASSERT_TRUE(a->SetDestination({13, 1.5f, 0}));
  float maxGap = 0;
  // The condition doubles as a probe: it runs before every frame and keeps the worst height error
  // seen so far.
  walk(rt, *a, 10, [&] {
    const Vec3 p = a->transform().position();
    // The ramp climbs 0.3 m per metre from x 5, so at x 7.5 the agent should stand at 0.75. Half a
    // metre at each end is left out, where the ramp meets the level ground.
    if (p.x > 5.5f && p.x < 9.5f) maxGap = std::max(maxGap, std::fabs(p.y - (p.x - 5) * 0.3f));
    return !a->hasPath();
  });
  EXPECT_LT(Distance(a->transform().position(), {13, 1.5f, 0}), 0.05f);
  EXPECT_LT(maxGap, 0.05f) << "on the ramp it stands on the ramp";
}

}  // namespace
}  // namespace navtest
