// The guide path and the minimap path on the test road's walkable ground: the line along
// the path around an obstacle, its crawling texture and cycling colours, several shows at
// once and the hide that stops them all.
#include "fuel_fixture.h"

#include "engine/nav/nav_mesh_world.h"
#include "game/fuel/mini_map_path_handler.h"
#include "kits/hud_navigation/mini_map.h"

namespace fuel_test {
namespace {

// Drives the guide line and the minimap line over walkable ground with a wall between the player
// and the target. Set-up adds the wall to the fixture's road, builds the navigation mesh and then
// creates the target. The guide path tests call ShowPath, step time and check the line's points,
// texture offset or colour. One further test calls the redraw function directly, without the road.
class GuidePath : public FuelTest {
 protected:
  void SetUp() override {
    FuelTest::SetUp();
    // A wall across the way from the player to the target, so the path must bend.
    GameObject* wall = GameObject::Create("Wall");
    // With its size this blocks x 5 to 7 and z 33 to 47, across the straight way from the player
    // at x 12 to the target at x 0, both at z 40.
    wall->transform().setPosition({6, 0.5f, 40});
    wall->AddComponent<NavObstacle>()->size = {2, 1, 14};
    // Built once the wall is in place, so that the mesh has the obstacle in it.
    rt.service<NavMeshWorld>().build();
    target = GameObject::Create("Target");
    target->transform().setPosition({0, 0, 40});
  }
  LineRenderer& line() { return *path->path; }
  float offsetU() { return line().material->GetTextureOffset(kMainTexProperty).x; }

  GameObject* target = nullptr;
};

TEST_F(GuidePath, DrawsTheLineAlongThePathAroundAnObstacleLiftedByTheOffset) {
  EXPECT_FALSE(line().enabled()) << "hidden until the first ShowPath";
  path->ShowPath(target);
  EXPECT_TRUE(line().enabled());
  EXPECT_TRUE(path->ShowHelpPath);
  rt.step(kFrame);
  EXPECT_EQ(line().positionCount(), 0) << "the path found on a frame is drawn on the next";
  rt.step(kFrame);
  const NavPath& found = path->currentPath();
  ASSERT_GE(found.corners.size(), 3u) << "the wall makes the path bend";
  ASSERT_EQ(line().positionCount(), static_cast<int>(found.corners.size()));
  for (int i = 0; i < line().positionCount(); ++i)
    EXPECT_TRUE(NearlyEqual(line().GetPosition(i), found.corners[static_cast<size_t>(i)] + Vec3{0, 0.2f, 0}, 1e-4f))
        << "point " << i;
  EXPECT_NEAR(line().GetPosition(line().positionCount() - 1).x, 0, 0.5f) << "it ends at the target";
  // The wall's faces are 1 m either side of x 6, and 0.9 leaves a little tolerance.
  for (int i = 0; i < line().positionCount(); ++i)
    EXPECT_GT(std::fabs(line().GetPosition(i).x - 6), 0.9f) << "no point inside the wall";
  EXPECT_FLOAT_EQ(line().startWidth, path->StartPathWidth);
}

TEST_F(GuidePath, FollowsAMovingTarget) {
  path->ShowPath(target);
  run(0.1f);
  target->transform().setPosition({0, 0, 70});
  run(0.1f);
  EXPECT_NEAR(line().GetPosition(line().positionCount() - 1).z, 70, 0.5f);
}

TEST_F(GuidePath, ATwoByFourGridStepsTheTextureEveryFrameOfItsRate) {
  path->rows = 2;
  path->columns = 4;
  path->framesPerSecond = 10;
  path->ShowPath(target);
  // Offsets of indices 1..8: -(index / columns + whole quotient); the 8th wraps to 0.
  const float expected[] = {-0.25f, -0.5f, -0.75f, -2.0f, -2.25f, -2.5f, -2.75f, 0.0f};
  // ShowPath takes the first step at once, so index 1 is checked before any time passes. Index 5
  // gives 5 / 4 + 1 = 2.25, negated.
  for (float e : expected) {
    EXPECT_FLOAT_EQ(offsetU(), e) << "index " << path->index;
    run(0.1f);
  }
  EXPECT_EQ(path->index, 1);
}

TEST_F(GuidePath, OneFrameGridKeepsTheTextureStill) {
  path->rows = 1;
  path->columns = 1;
  path->ShowPath(target);
  run(1);
  EXPECT_EQ(path->index, 0);
  EXPECT_EQ(offsetU(), 0.0f);
}

TEST_F(GuidePath, ColoursChangeEveryFourSecondsAndStartOver) {
  path->ShowPath(target);
  EXPECT_EQ(line().material->color, Color::yellow());
  // Stops just short of the 4-second change, and the next run passes it: the checks fall at 3.9,
  // 4.1 and 8.1 s.
  run(3.9f);
  EXPECT_EQ(line().material->color, Color::yellow());
  run(0.2f);
  EXPECT_EQ(line().material->color, Color::green());
  run(4);
  EXPECT_EQ(line().material->color, Color::yellow()) << "after the last colour, the first again";
}

TEST_F(GuidePath, ShowingTwiceRunsTwoAnimationsAndHideStopsThemAll) {
  path->rows = 1;
  path->columns = 16;
  path->framesPerSecond = 10;
  path->ShowPath(target);
  path->ShowPath(target);
  EXPECT_EQ(path->index, 2);
  // Five periods of 0.1 s pass for each of two animations, so 2 + 2 * 5 = 12; the extra 0.05 s
  // keeps the check away from a period's edge. Sixteen columns leave room to reach 12 without
  // wrapping.
  run(0.55f);
  EXPECT_EQ(path->index, 12) << "the texture advances twice per period";

  path->HidePath();
  EXPECT_FALSE(line().enabled());
  EXPECT_FALSE(path->ShowHelpPath);
  const int index = path->index;
  const Color colour = line().material->color;
  const int points = line().positionCount();
  // Ten seconds would bring 100 texture steps and two colour changes from an animation still
  // running.
  run(10);
  EXPECT_EQ(path->index, index);
  EXPECT_EQ(line().material->color, colour);
  EXPECT_EQ(line().positionCount(), points) << "a hidden path is not redrawn";
}

TEST(PathLine, APathOfOneCornerIsOnePointAtTheStart) {
  Runtime rt;
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  NavPath one;
  one.corners = {{5, 0, 5}};
  // The single point is the start as given: neither the corner nor the offset enters, which
  // together would give (5, 1, 5).
  RedrawPathLine(*line, one, {1, 2, 3}, {0, 1, 0});
  ASSERT_EQ(line->positionCount(), 1);
  EXPECT_EQ(line->GetPosition(0), (Vec3{1, 2, 3}));
}

TEST_F(GuidePath, TheMinimapPathIsAlwaysDrawnAndFeedsTheMinimap) {
  GameObject* mapCanvas = GameObject::Create("MapCanvas");
  auto* map = kits::MiniMap::Build(*mapCanvas->AddComponent<ui::Canvas>());
  map->worldMin = {-20, -20};
  map->worldMax = {20, 140};
  GameObject* go = GameObject::Create("MiniMapPath");
  auto* miniLine = go->AddComponent<LineRenderer>();
  auto* mini = go->AddComponent<MiniMapPathHandler>();
  mini->path = miniLine;
  mini->StartPos = &player->transform();
  mini->EndPos = &target->transform();
  mini->miniMap = map;
  run(0.1f);
  ASSERT_GE(miniLine->positionCount(), 3);
  EXPECT_NEAR(miniLine->GetPosition(1).y, 1.0f, 0.2f) << "lifted off the ground by its whole-number offset";
  EXPECT_FALSE(map->pathDots().empty());
  EXPECT_FALSE(path->ShowHelpPath) << "independent of the guide path";
}

}  // namespace
}  // namespace fuel_test
