// The mask on its own: strokes paint only inside their clip and only ever raise the paint,
// the running count always equals a full scan, and the box atlas gives every face its own
// room at one density.
#include <gtest/gtest.h>

#include <random>

#include "kits/mesh_paint/box_atlas.h"
#include "kits/mesh_paint/paint_mask.h"

using engine::Vec2;
using engine::Vec3;
using kits::BoxAtlas;
using kits::PaintMask;

namespace {

TEST(PaintMask, RandomStrokesKeepTheRunningCountEqualToAFullScan) {
  PaintMask m(128, 96);
  m.countRect({10, 10, 60, 50});
  m.countRect({40, 30, 120, 90});  // overlapping: a texel counts once
  const int counted = m.countedTexels();
  EXPECT_EQ(counted, 50 * 40 + 80 * 60 - 20 * 20);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-10, 140), y(-10, 110), r(0.5f, 14), h(0, 1);
  for (int i = 0; i < 300; ++i) {
    PaintMask::Rect clip = i % 3 ? m.whole() : PaintMask::Rect{20, 20, 70, 60};
    m.paintStroke({x(rng), y(rng)}, {x(rng), y(rng)}, r(rng), h(rng), clip);
    ASSERT_EQ(m.changedTexels(), m.recount()) << "after stroke " << i;
  }
  EXPECT_GT(m.changedFraction(), 0.5f);
  EXPECT_LE(m.changedFraction(), 1.0f);
  m.clear();
  EXPECT_EQ(m.changedTexels(), 0);
  EXPECT_EQ(m.countedTexels(), counted) << "clearing keeps what counts";
}

TEST(PaintMask, ADiscPaintsInsideItsClipWithAFullCentreAndASoftEdge) {
  PaintMask m(64, 64);
  m.countRect(m.whole());
  m.paintDisc({32, 32}, 10, 0.5f, {0, 0, 32, 64});  // clip: the left half only
  EXPECT_EQ(m.value(31, 31), 255);
  EXPECT_EQ(m.value(32, 31), 0) << "nothing right of the clip";
  EXPECT_GT(m.value(23, 31), 0);
  EXPECT_LT(m.value(23, 31), 255) << "the edge fades";
  EXPECT_EQ(m.value(20, 31), 0) << "nothing beyond the radius";
  EXPECT_EQ(m.texture()->GetPixel(31, 31).r, 1.0f) << "the texture mirrors the mask";

  // A weaker stroke over painted texels leaves them as they were.
  std::uint8_t edge = m.value(23, 31);
  m.paintDisc({20, 31}, 4, 0, m.whole());
  EXPECT_GE(m.value(23, 31), edge);
  EXPECT_EQ(m.value(31, 31), 255);
}

TEST(PaintMask, UncountedTexelsPaintButDoNotCount) {
  PaintMask m(32, 32);
  m.countRect({0, 0, 16, 32});
  m.paintStroke({24, 0}, {24, 32}, 6, 1, m.whole());
  EXPECT_GT(m.value(24, 16), 0);
  EXPECT_EQ(m.changedTexels(), 0);
  m.paintStroke({8, -4}, {8, 36}, 12, 1, m.whole());
  EXPECT_FLOAT_EQ(m.changedFraction(), 1.0f) << "the whole counted half painted";
}

TEST(PaintMask, AStrokeLeavesNoGapsAlongItsLength) {
  PaintMask m(256, 32);
  m.countRect(m.whole());
  m.paintStroke({10, 16}, {240, 16}, 3, 0.6f, m.whole());
  for (int x = 10; x < 240; ++x) EXPECT_EQ(m.value(x, 15), 255) << "at x " << x;
}

TEST(BoxAtlas, FacesGetSeparateTilesAtOneDensityAndTheUndersideNone) {
  const Vec3 lo{-1, 0, -2.1f}, hi{1, 1.73f, 2.1f};
  BoxAtlas a = BoxAtlas::Layout(lo, hi, 256, 256, {true, true, true, false, true, true});
  EXPECT_FALSE(a.has(BoxAtlas::Face::NegY));
  EXPECT_GT(a.texelsPerMetre, 30) << "five faces of a car body fill most of a 256 mask";
  int area = 0;
  for (int f = 0; f < BoxAtlas::kFaceCount; ++f) {
    if (!a.has(f)) continue;
    const auto& t = a.tiles[f];
    EXPECT_GE(t.x0, 0);
    EXPECT_GE(t.y0, 0);
    EXPECT_LE(t.x1, 256);
    EXPECT_LE(t.y1, 256);
    area += (t.x1 - t.x0) * (t.y1 - t.y0);
    for (int g = f + 1; g < BoxAtlas::kFaceCount; ++g) {
      if (!a.has(g)) continue;
      const auto& u = a.tiles[g];
      bool apart = t.x1 <= u.x0 || u.x1 <= t.x0 || t.y1 <= u.y0 || u.y1 <= t.y0;
      EXPECT_TRUE(apart) << "faces " << f << " and " << g << " overlap";
    }
  }
  EXPECT_GT(area, 256 * 256 * 2 / 5) << "shelves leave room, but not most of it";
  // One metre is the same number of texels on the roof as on a side.
  Vec2 r0 = a.project({0, 1.73f, 0}, BoxAtlas::Face::PosY), r1 = a.project({0, 1.73f, 1}, BoxAtlas::Face::PosY);
  Vec2 s0 = a.project({1, 0.5f, 0}, BoxAtlas::Face::PosX), s1 = a.project({1, 0.5f, 1}, BoxAtlas::Face::PosX);
  EXPECT_NEAR((r1 - r0).length(), (s1 - s0).length(), 1.0f);
  EXPECT_NEAR((r1 - r0).length(), a.texelsPerMetre, 1.0f);
  // Corners of a face land on the corners of its tile.
  Vec2 c = a.project(hi, BoxAtlas::Face::PosZ);
  EXPECT_FLOAT_EQ(c.x, static_cast<float>(a.tiles[BoxAtlas::Face::PosZ].x1));
  EXPECT_FLOAT_EQ(c.y, static_cast<float>(a.tiles[BoxAtlas::Face::PosZ].y1));
}

TEST(BoxAtlas, ANormalPicksTheFaceItPointsToMost) {
  EXPECT_EQ(BoxAtlas::FaceOf({0.9f, 0.3f, -0.2f}), BoxAtlas::Face::PosX);
  EXPECT_EQ(BoxAtlas::FaceOf({-0.9f, 0.3f, -0.2f}), BoxAtlas::Face::NegX);
  EXPECT_EQ(BoxAtlas::FaceOf({0.1f, 0.8f, 0.5f}), BoxAtlas::Face::PosY);
  EXPECT_EQ(BoxAtlas::FaceOf({0.1f, -0.2f, -0.5f}), BoxAtlas::Face::NegZ);
}

}  // namespace
