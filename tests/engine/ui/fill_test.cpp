// Fill shapes of images: how much is drawn, and from which side.
#include <gtest/gtest.h>

#include "engine/ui/fill.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Inside the fan, tested triangle by triangle.
bool covers(const FillShape& s, Vec2 p) {
  // The sign tells on which side of the line from a to b the point c lies.
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  // All triangles share point 0. With fewer than three points the loop never runs, so an empty
  // shape covers nothing.
  for (int i = 1; i + 1 < s.count; ++i) {
    Vec2 a = s.points[0], b = s.points[i], c = s.points[i + 1];
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // Mixed signs put the point outside. A zero counts as neither sign, so edges belong to the
    // shape, and the winding of the triangle does not matter.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

FillShape radial(float amount, int origin = Origin360Bottom, bool clockwise = true) {
  return ImageFill(ImageType::Filled, FillMethod::Radial360, origin, clockwise, amount);
}

TEST(Fill, SimpleImagesDrawEverythingWhateverTheAmount) {
  // The amount is 0, yet the full area is drawn, because only filled images look at it.
  EXPECT_FLOAT_EQ(ImageFill(ImageType::Simple, FillMethod::Horizontal, 0, true, 0).area(), 1);
}

TEST(Fill, LinearFillsCropFromTheirOrigin) {
  auto left = ImageFill(ImageType::Filled, FillMethod::Horizontal, OriginLeft, true, 0.3f);
  EXPECT_NEAR(left.area(), 0.3f, 1e-5);
  EXPECT_TRUE(covers(left, {0.1f, 0.5f}));
  EXPECT_FALSE(covers(left, {0.5f, 0.5f}));

  auto right = ImageFill(ImageType::Filled, FillMethod::Horizontal, OriginRight, true, 0.3f);
  // The strip starts at x 0.7, so 0.9 lies inside it and 0.5 does not.
  EXPECT_TRUE(covers(right, {0.9f, 0.5f}));
  EXPECT_FALSE(covers(right, {0.5f, 0.5f}));

  auto bottom = ImageFill(ImageType::Filled, FillMethod::Vertical, OriginBottom, true, 0.25f);
  EXPECT_TRUE(covers(bottom, {0.5f, 0.1f}));
  EXPECT_FALSE(covers(bottom, {0.5f, 0.3f}));

  auto top = ImageFill(ImageType::Filled, FillMethod::Vertical, OriginTop, true, 0.25f);
  EXPECT_TRUE(covers(top, {0.5f, 0.9f}));
  EXPECT_FALSE(covers(top, {0.5f, 0.7f}));
}

TEST(Fill, AmountsOutsideZeroToOneAreTheNearestEnd) {
  // An amount of zero or less gives a shape with no points at all, not one with a zero area.
  EXPECT_EQ(ImageFill(ImageType::Filled, FillMethod::Horizontal, 0, true, -0.5f).count, 0);
  EXPECT_EQ(ImageFill(ImageType::Filled, FillMethod::Radial360, 0, true, 0).count, 0);
  EXPECT_NEAR(ImageFill(ImageType::Filled, FillMethod::Vertical, 0, true, 7).area(), 1, 1e-5);
  EXPECT_NEAR(radial(1.5f).area(), 1, 1e-5);
}

TEST(Fill, RadialAreaGrowsWithTheAmount) {
  // A square swept from the centre: every quarter turn covers a quarter.
  for (float f : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) EXPECT_NEAR(radial(f).area(), f, 1e-4) << f;
}

TEST(Fill, RadialSweepsClockwiseFromTheBottom) {
  // The countdown markers empty towards the origin: at a half, the left half is left.
  auto half = radial(0.5f);
  EXPECT_TRUE(covers(half, {0.2f, 0.5f}));
  EXPECT_FALSE(covers(half, {0.8f, 0.5f}));
  auto quarter = radial(0.25f);
  // The first quarter turn runs from bottom centre to left centre, which is the lower left
  // quadrant. The upper left one needs the second quarter.
  EXPECT_TRUE(covers(quarter, {0.2f, 0.2f}));
  EXPECT_FALSE(covers(quarter, {0.2f, 0.8f}));
}

TEST(Fill, RadialOriginAndDirection) {
  auto ccwFromTop = radial(0.25f, Origin360Top, false);  // top, then towards the left
  EXPECT_TRUE(covers(ccwFromTop, {0.2f, 0.8f}));
  EXPECT_FALSE(covers(ccwFromTop, {0.8f, 0.8f}));
  auto cwFromRight = radial(0.25f, Origin360Right, true);  // right, then down
  // y grows upwards, so going down from the right edge fills the lower right quadrant.
  EXPECT_TRUE(covers(cwFromRight, {0.8f, 0.2f}));
  EXPECT_FALSE(covers(cwFromRight, {0.8f, 0.8f}));
}

TEST(Fill, PreserveAspectCentresTheSprite) {
  Image img;  // plain data here: no object needed
  img.sprite = Sprite::Create("wide", 40, 20);
  img.preserveAspect = true;
  // A 40 by 20 sprite grows by 2.5 to 100 by 50 in this box. That is the full width and half the
  // height, with (1 - 0.5) / 2 = 0.25 left free below.
  Rect box = AspectBox(img, {100, 100});
  EXPECT_FLOAT_EQ(box.w, 1);
  EXPECT_FLOAT_EQ(box.h, 0.5f);
  EXPECT_FLOAT_EQ(box.y, 0.25f);
  img.preserveAspect = false;
  EXPECT_EQ(AspectBox(img, {100, 100}), (Rect{0, 0, 1, 1}));
}

}  // namespace
