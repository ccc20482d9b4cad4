// The minimap's arithmetic: world to map, marker turns and the guide path's dots.
#include <gtest/gtest.h>

#include <cmath>

#include "kits/hud_navigation/map_projection.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using kits::MapProjection;

// The world rectangle is 65 m by 80 m with its middle at (67.5, 100), which lands on map (0, 0).
// Map points inside it therefore run from -130 to 130 across and from -160 to 160 up, and the
// expected numbers below come from 4 * (world - middle).
MapProjection station() {
  MapProjection m;
  m.worldMin = {35, 60};
  m.worldMax = {100, 140};
  m.mapSize = {260, 320};  // 4 UI units a metre both ways
  return m;
}

// `map` is the unclamped result, so a point off the map still has an exact position to check.
struct PointCase {
  Vec3 world;
  Vec2 map;
  bool inside;
};

class WorldToMap : public ::testing::TestWithParam<PointCase> {};

TEST_P(WorldToMap, MapsXAndZOntoTheRectangle) {
  const MapProjection m = station();
  const Vec2 p = m.toMap(GetParam().world);
  EXPECT_NEAR(p.x, GetParam().map.x, 1e-3f);
  EXPECT_NEAR(p.y, GetParam().map.y, 1e-3f);
  // inside() is given the map point, not the world point, so it has to follow toMap().
  EXPECT_EQ(m.inside(p), GetParam().inside);
}

// Worked through for (77.5, 90): x is (77.5 - 67.5) * 4 = 40 and y is (90 - 100) * 4 = -40. The
// two corner rows lie exactly on the edge and count as inside, while 134 is past 130 and does not.
INSTANTIATE_TEST_SUITE_P(Points, WorldToMap,
                         ::testing::Values(PointCase{{67.5f, 0, 100}, {0, 0}, true},       // centre
                                           PointCase{{35, 5, 60}, {-130, -160}, true},     // south-west corner
                                           PointCase{{100, -3, 140}, {130, 160}, true},    // north-east corner
                                           PointCase{{77.5f, 0, 90}, {40, -40}, true},     // height is ignored
                                           PointCase{{101, 0, 100}, {134, 0}, false},      // east of the map
                                           PointCase{{67.5f, 0, 50}, {0, -200}, false}));  // on the road south

TEST(MapProjection, ClampKeepsAMarginInsideTheEdge) {
  const MapProjection m = station();
  // The limits are half the map less the margin: 130 - 10 = 120 across and 160 - 10 = 150 down.
  const Vec2 c = m.clampInside({500, -500}, 10);
  EXPECT_FLOAT_EQ(c.x, 120.0f);
  EXPECT_FLOAT_EQ(c.y, -150.0f);
  // A point already within the margin must come back unchanged, not scaled or pulled in.
  const Vec2 in = m.clampInside({12, 34}, 10);
  EXPECT_FLOAT_EQ(in.x, 12.0f);
  EXPECT_FLOAT_EQ(in.y, 34.0f);
}

// With worldMin equal to worldMax the extent is zero, so scaling by it would divide by zero; the
// result must be the centre whatever the point.
TEST(MapProjection, EmptyWorldRectangleMapsToTheCentre) {
  MapProjection m;
  m.worldMin = m.worldMax = {5, 5};
  const Vec2 p = m.toMap({80, 0, -20});
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST(MarkerTurn, NorthIsUpEastIsRight) {
  EXPECT_NEAR(kits::markerTurnFor({0, 0, 1}), 0.0f, 1e-4f);
  EXPECT_NEAR(kits::markerTurnFor({1, 0, 0}), -90.0f, 1e-4f);  // clockwise a quarter
  EXPECT_NEAR(kits::markerTurnFor({-1, 0, 0}), 90.0f, 1e-4f);
  // South may come back as 180 or -180, which are the same turn, so only the size is checked.
  EXPECT_NEAR(std::fabs(kits::markerTurnFor({0, 0, -1})), 180.0f, 1e-4f);
  EXPECT_NEAR(kits::markerTurnFor({1, -5, 1}), -45.0f, 1e-4f) << "a tilt does not change the heading";
}

std::vector<Vec3> sampled(const std::vector<Vec3>& pts, float spacing, int maxDots = 100) {
  std::vector<Vec3> out;
  kits::samplePath(pts, spacing, maxDots, out);
  return out;
}

TEST(SamplePath, DotsEverySpacingAlongTheGround) {
  // The ground length is 10 m, giving dots at 0, 2, 4, 6, 8 and 10. Measured along the slope it
  // would be about 10.44 m and the z values would fall short of whole steps.
  auto d = sampled({{0, 0, 0}, {0, 3, 10}}, 2);  // the rise does not count
  ASSERT_EQ(d.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(d[i].z, 2.0f * i, 1e-4f);
}

TEST(SamplePath, SpacingCarriesRoundCorners) {
  // 3 m east then 3 m north: dots at 0, 2, 4 (1 m past the corner), 6 (the end).
  auto d = sampled({{0, 0, 0}, {3, 0, 0}, {3, 0, 3}}, 2);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_NEAR(d[1].x, 2.0f, 1e-4f);
  // The first leg has 1 m left after the dot at x = 2, so the next dot needs 1 m of the second
  // leg.
  EXPECT_NEAR(d[2].x, 3.0f, 1e-4f);
  EXPECT_NEAR(d[2].z, 1.0f, 1e-4f);
  EXPECT_NEAR(d[3].z, 3.0f, 1e-4f);
}

TEST(SamplePath, EndShowsEvenOffTheSpacing) {
  auto d = sampled({{0, 0, 0}, {5, 0, 0}}, 2);  // 0, 2, 4, then the end at 5
  ASSERT_EQ(d.size(), 4u);
  EXPECT_NEAR(d.back().x, 5.0f, 1e-4f);
  // The end is only 0.2 m past the last dot here, against 1 m above, so it gets no dot of its own.
  auto close = sampled({{0, 0, 0}, {4.2f, 0, 0}}, 2);  // the dot at 4 stands for the end
  EXPECT_EQ(close.size(), 3u);
}

TEST(SamplePath, CapKeepsTheEnd) {
  // Uncapped this would be 101 dots. Simply stopping at the tenth would end the path at x = 9.
  auto d = sampled({{0, 0, 0}, {100, 0, 0}}, 1, 10);
  ASSERT_EQ(d.size(), 10u);
  EXPECT_NEAR(d.back().x, 100.0f, 1e-4f);
}

TEST(SamplePath, DegenerateInputs) {
  EXPECT_TRUE(sampled({}, 2).empty());
  EXPECT_EQ(sampled({{1, 0, 1}}, 2).size(), 1u);
  EXPECT_EQ(sampled({{1, 0, 1}, {1, 0, 1}}, 2).size(), 1u) << "repeated points add nothing";
  EXPECT_TRUE(sampled({{0, 0, 0}, {9, 0, 0}}, 2, 0).empty());
}

}  // namespace
