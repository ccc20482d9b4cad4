// Mesh building from markers and the path queries a guide line is drawn from.
#include <gtest/gtest.h>

#include "tests/engine/nav/nav_fixture.h"

namespace navtest {
namespace {

TEST_F(WallFloor, PathGoesAroundTheWallWithCornersFromStartToGoal) {
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_TRUE(world().isBuilt()) << "the first query builds the mesh";
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
  EXPECT_LT(Distance(path.corners.front(), {0, 0, -5}), 0.05f);
  EXPECT_LT(Distance(path.corners.back(), {0, 0, 5}), 0.05f);
  // It turns past an end of the wall, keeping most of the agent's radius from it.
  EXPECT_GT(closestApproach(*wall, path.corners), kRadius - 0.2f);
  bool pastAnEnd = false;
  for (Vec3 c : path.corners) pastAnEnd |= std::fabs(c.x) > 6.0f;
  EXPECT_TRUE(pastAnEnd);
  // Around one end: about 2 x sqrt(6.6^2 + 5^2), far from a detour along the floor's rim.
  EXPECT_GT(path.length(), 16.0f);
  EXPECT_LT(path.length(), 18.0f);
  for (Vec3 c : path.corners) EXPECT_NEAR(c.y, 0.0f, 0.01f) << "corners lie on the ground";
}

TEST_F(WallFloor, ClearLineIsOneStraightLeg) {
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -5}, {8, 0, -5}, path));
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.length(), 16.0f, 0.05f);
}

// Goals and starts that are not plain points on the mesh.
struct OddQuery {
  const char* name;
  Vec3 from, to;
  NavPathStatus status;
  Vec3 expectEnd;  // where the path must end, within `tolerance`
  float tolerance;
};

class OddQueries : public WallFloor, public ::testing::WithParamInterface<OddQuery> {};

TEST_P(OddQueries, EndAtTheNearestReachablePoint) {
  const OddQuery& q = GetParam();
  // A walled-off 6 x 6 m yard in a corner (x, z 3..9, its ring 0.5 m thick): it has mesh
  // of its own, cut off from the rest.
  box({6, 1, 3}, {6, 2, 0.5f});
  box({6, 1, 9}, {6, 2, 0.5f});
  box({3, 1, 6}, {0.5f, 2, 6});
  box({9, 1, 6}, {0.5f, 2, 6});
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(q.from, q.to, path));
  EXPECT_EQ(path.status, q.status);
  ASSERT_FALSE(path.corners.empty());
  for (Vec3 c : path.corners) ASSERT_TRUE(finite(c));
  EXPECT_LT(flatDistance(path.corners.back(), q.expectEnd), q.tolerance)
      << "ends at " << path.corners.back().x << ", " << path.corners.back().z;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddQueries,
    ::testing::Values(
        // Inside the wall: the spot beside it, on the near side.
        OddQuery{"GoalInsideObstacle",
                 {0, 0, -5},
                 {0, 1, -0.2f},
                 NavPathStatus::Complete,
                 {0, 0, -1.1f},
                 0.25f},
        // Far outside the floor: its nearest corner, an agent's radius in from the rim.
        OddQuery{"GoalFarOffTheMesh",
                 {0, 0, -5},
                 {60, 0, -60},
                 NavPathStatus::Partial,
                 {9.4f, 0, -9.4f},
                 0.4f},
        // In the walled yard: the ring's outside, at the point nearest the goal.
        OddQuery{"GoalCutOff",
                 {-5, 0, -5},
                 {6.5f, 0, 5},
                 NavPathStatus::Partial,
                 {6.5f, 0, 2.15f},
                 0.8f},
        // Starting off the floor: the path starts at the rim.
        OddQuery{"StartOffTheMesh",
                 {-30, 0, -5},
                 {-5, 0, -5},
                 NavPathStatus::Complete,
                 {-5, 0, -5},
                 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallFloor, NonFinitePointsGiveNoPath) {
  NavPath path;
  path.corners.push_back({1, 2, 3});
  EXPECT_FALSE(NavMesh::CalculatePath({NAN, 0, 0}, {0, 0, 5}, path));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, INFINITY, 5}, path));
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST_F(WallFloor, StartOffTheMeshSnapsToTheRim) {
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-30, 0, -5}, {-5, 0, -5}, path));
  EXPECT_NEAR(path.corners.front().x, -9.4f, 0.35f);
}

TEST_F(WallFloor, LowAndOverheadBoxes) {
  // A knee-high crate lower than a step up still blocks; a sign above head height does not.
  NavObstacle* crate = box({-5, 0.15f, 5}, {3, 0.3f, 3});
  box({5, 3.5f, 5}, {3, 1, 3});
  NavPath overCrate, underSign;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 2}, {-5, 0, 8}, overCrate));
  EXPECT_GE(overCrate.corners.size(), 3u);
  EXPECT_GT(closestApproach(*crate, overCrate.corners), kRadius - 0.2f);
  Vec3 onTop;
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0.3f, 5}, onTop, 1.0f))
      << "the crate's top is walkable";
  ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 2}, {5, 0, 8}, underSign));
  EXPECT_EQ(underSign.corners.size(), 2u);
}

TEST_F(WallFloor, TurnedObstacleBlocksItsOwnFootprint) {
  NavObstacle* slab = box({-5, 1, 6}, {6, 2, 0.6f}, 45);
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-7, 0, 8}, {-3, 0, 4}, path));
  EXPECT_GE(path.corners.size(), 3u);
  EXPECT_GT(closestApproach(*slab, path.corners), kRadius - 0.2f);
}

TEST_F(WallFloor, InactiveMarkersAreLeftOut) {
  wall->gameObject().SetActive(false);
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(WallFloor, MarkersAddedLaterCountOnlyAfterARebuild) {
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -5}, {8, 0, -5}, path));
  ASSERT_EQ(path.corners.size(), 2u);
  NavObstacle* block = box({0, 1, -5}, {2, 2, 6});
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -5}, {8, 0, -5}, path));
  EXPECT_EQ(path.corners.size(), 2u) << "the mesh is kept until rebuilt";
  ASSERT_TRUE(world().build());
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -5}, {8, 0, -5}, path));
  EXPECT_GE(path.corners.size(), 3u);
  EXPECT_GT(closestApproach(*block, path.corners), kRadius - 0.2f);
}

TEST_F(WallFloor, SamplePositionFindsTheSurfaceWithinReach) {
  Vec3 hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3, 1.5f, -4}, hit, 2.0f));
  EXPECT_NEAR(hit.y, 0.0f, 0.01f);
  EXPECT_LT(flatDistance(hit, {3, 0, -4}), 0.01f);
  EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 2.0f));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 0.3f)) << "inside the wall's margin";
}

TEST(NavMeshBuild, FailuresAreLoggedAndQueriesFailQuietly) {
  Runtime rt;
  LogCapture log;
  NavPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
  EXPECT_TRUE(
      log.contains("Navigation mesh not built: no walkable ground is marked.", LogLevel::Error));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
  EXPECT_EQ(log.count("Navigation mesh not built"), 1) << "a failed build is not retried per query";

  floorBox({0, 0, 0}, {4, 0.2f, 4});
  box({0, 1, 0}, {5, 2, 5});
  EXPECT_FALSE(rt.service<NavMeshWorld>().build());
  EXPECT_TRUE(log.contains("no walkable area is left"));
  EXPECT_FALSE(rt.service<NavMeshWorld>().isBuilt());
}

TEST(NavMeshBuild, EachSceneBuildsItsOwnMesh) {
  Runtime rt;
  rt.registerScene("Low", [] { floorBox({0, 0, 0}, {10, 0.2f, 10}); });
  rt.registerScene("High", [] { floorBox({40, 5, 0}, {10, 0.2f, 10}); });
  rt.loadSceneNow("Low");
  Vec3 hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
  rt.loadSceneNow("High");
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
  ASSERT_TRUE(NavMesh::SamplePosition({40, 5, 0}, hit, 1.0f));
  EXPECT_NEAR(hit.y, 5.0f, 0.01f);
}

}  // namespace
}  // namespace navtest
