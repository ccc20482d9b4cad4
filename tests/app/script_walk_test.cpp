// walk-to, walk-to-object and face: the player goes around what stands in the way at
// walking speed, turning like a person, stops on the goal or the nearest reachable point,
// fails the run when that is short of the goal or it cannot get through, and faces what it
// is told to.
#include <algorithm>
#include <cmath>

#include "kits/touch_controls/look.h"
#include "tests/app/script_fixture.h"

namespace scripttest {
namespace {

// How far a point is outside the wall's footprint, seen from above (negative inside).
float outsideWall(Vec3 p) {
  const float dx = std::fabs(p.x - kWallCentre.x) - kWallSize.x / 2;
  const float dz = std::fabs(p.z - kWallCentre.z) - kWallSize.z / 2;
  if (dx <= 0 && dz <= 0) return std::max(dx, dz);
  return Vec2(std::max(dx, 0.0f), std::max(dz, 0.0f)).length();
}

TEST_F(ScriptTest, WalkToGoesAroundTheWallAtWalkingSpeed) {
  ASSERT_EQ(load("walk-to 0 5"), "");
  std::vector<float> yaws;
  for (int i = 0; i < 60 * 60 && !runner->finished(); ++i) {
    frame();
    trail.push_back(playerAt());
    yaws.push_back(player()->angles().yaw);
  }
  ASSERT_TRUE(runner->finished());
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  EXPECT_LT(flatDistance(playerAt(), {0, 0, 5}), 0.5f) << "arrives at the point behind the wall";

  float closest = 1e9f, widest = 0, fastest = 0, quickestTurn = 0;
  for (size_t i = 0; i < trail.size(); ++i) {
    closest = std::min(closest, outsideWall(trail[i]));
    widest = std::max(widest, std::fabs(trail[i].x));
    if (i > 0) {
      fastest = std::max(fastest, flatDistance(trail[i], trail[i - 1]));
      quickestTurn = std::max(quickestTurn, std::fabs(kits::signedDegrees(yaws[i] - yaws[i - 1])));
    }
  }
  EXPECT_GT(widest, kWallSize.x / 2) << "the route passes an end of the wall";
  EXPECT_GT(closest, 0.45f) << "the body never cuts into the wall";
  const float walk = player()->walkSpeed;
  EXPECT_LE(fastest, walk * kFrame * 1.01f) << "never faster than walking";
  EXPECT_LE(quickestTurn, app::PlayerDriver::kTurnDegreesPerSecond * kFrame + 0.01f) << "turns at a human rate";
  // Around an end of the wall is at least 2 x sqrt(6.6^2 + 5^2) = 16.6 m; walking it briskly
  // takes a little over 4 s, and a sensible route not much more.
  const double seconds = trail.size() * kFrame;
  EXPECT_GT(seconds, 16.5 / walk);
  EXPECT_LT(seconds, 1.3 * 16.6 / walk + 1.0);
}

struct OffMeshCase {
  const char* name;
  const char* script;
  Vec3 expected;       // the nearest point the player can stand on
  const char* prefix;  // of the note when the walk stops short, else empty
};
void PrintTo(const OffMeshCase& c, std::ostream* os) { *os << c.script; }

class OffMeshGoal : public ScriptTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshGoal, EndsAtTheNearestReachablePointAndFailsTheRunWhenThatIsShort) {
  const OffMeshCase& c = GetParam();
  ASSERT_EQ(load(std::string(c.script) + "\npress ShownBtn"), "");
  runScript();
  EXPECT_LT(flatDistance(playerAt(), c.expected), 0.4f) << "at " << playerAt().x << ", " << playerAt().z;
  if (!*c.prefix) {
    EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
    EXPECT_EQ(shown.clicks, 1);
    EXPECT_EQ(runner->exitCode(), 0);
    return;
  }
  ASSERT_EQ(runner->notes().size(), 1u);
  EXPECT_EQ(runner->notes()[0].rfind(c.prefix, 0), 0u) << runner->notes()[0];
  EXPECT_EQ(shown.clicks, 0) << "nothing after the walk runs";
  EXPECT_EQ(runner->exitCode(), 1);
  EXPECT_TRUE(rt.quitRequested());
}

// The mesh keeps 0.6 m from the wall and from the ground's edge at x = 15; a goal within
// a metre of where the player can stand counts as reached.
INSTANTIATE_TEST_SUITE_P(
    Goals, OffMeshGoal,
    ::testing::Values(OffMeshCase{"AtTheWallsFace", "walk-to 0 -0.5", {0, 0, -1.1f}, ""},
                      OffMeshCase{"InsideTheWall", "walk-to 0 -0.2", {0, 0, -1.1f},
                                  "script:1: could not reach 0 -0.2 (stopped at 0.0 -1."},
                      OffMeshCase{"PastTheGroundsEdge", "walk-to 40 -5", {14.4f, 0, -5},
                                  "script:1: could not reach 40 -5 (stopped at 14."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, WalkToObjectStopsBesideIt) {
  ASSERT_EQ(load("walk-to-object Wall"), "");
  runScript();
  EXPECT_TRUE(runner->notes().empty()) << runner->notes().front();
  const Vec3 p = playerAt();
  EXPECT_LT(std::fabs(p.x), 0.5f);
  EXPECT_GT(std::fabs(p.z), 0.9f) << "beside the wall, not in it";
  EXPECT_LT(std::fabs(p.z), 1.5f) << "and close to it";
}

struct BlockedCase {
  const char* script;
  const char* prefix;
};

class BlockedWalk : public ScriptTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedWalk, GivesUpAndFailsTheRun) {
  // A barrier the navigation mesh does not know about: the route runs into it.
  solidBox("Fence", {0, 1, -2.5f}, {40, 2, 0.3f}, false);
  ASSERT_EQ(load(std::string(GetParam().script) + "\npress ShownBtn"), "");
  runScript();
  ASSERT_EQ(runner->notes().size(), 1u);
  EXPECT_EQ(runner->notes()[0].rfind(GetParam().prefix, 0), 0u) << runner->notes()[0];
  EXPECT_LT(playerAt().z, -2.5f) << "still on the near side of the fence";
  EXPECT_EQ(shown.clicks, 0) << "the next command did not run";
  EXPECT_EQ(runner->exitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, BlockedWalk,
                         ::testing::Values(BlockedCase{"walk-to 0 5", "script:1: could not reach 0 5 (stopped at "},
                                           BlockedCase{"walk-to-object Wall",
                                                       "script:1: could not reach Wall (stopped at "}),
                         [](const auto& info) { return std::string(info.index ? "ToObject" : "ToPoint"); });

TEST_F(ScriptTest, FacePutsTheCrosshairOnTheObjectsCentre) {
  ASSERT_EQ(load("walk-to 3 -3\nface Crate"), "");
  runScript();
  const Vec3 toCrate = (Vec3{4, 2.5f, -8} - camera().position()).normalized();
  EXPECT_GT(Dot(camera().forward(), toCrate), 0.9995f);
}

}  // namespace
}  // namespace scripttest
