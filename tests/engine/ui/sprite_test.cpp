// Sprites made in code and the registry scenes take them from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/unit_byte.h"
#include "engine/ui/sprite.h"

using namespace engine;
using namespace engine::ui;

namespace {

// These tests check sprites pixel by pixel, mostly through alpha, because the shape of a built-in
// sprite lies in its alpha. The registry tests look sprites up by name and check when they are
// made, shared, replaced or missing. The drawing tests compare rounded rectangles with a slow
// reference and check clipping, painting on first use and version changes.
TEST(Sprites, BuiltInShapesAreWhiteWithShapedAlpha) {
  SpriteRef circle = Sprites::get("circle");
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle, Sprites::get("circle")) << "made once";
  EXPECT_EQ(circle->pixel(64, 64), Color::white());
  EXPECT_FLOAT_EQ(circle->pixel(0, 0).a, 0);

  SpriteRef cross = Sprites::get("crosshair");
  EXPECT_FLOAT_EQ(cross->pixel(16, 2).a, 1) << "an arm";
  EXPECT_FLOAT_EQ(cross->pixel(16, 12).a, 0) << "the gap";
  EXPECT_FLOAT_EQ(cross->pixel(2, 2).a, 0) << "a corner";

  SpriteRef ring = Sprites::get("ring");
  EXPECT_FLOAT_EQ(ring->pixel(64, 64).a, 0);
  EXPECT_FLOAT_EQ(ring->pixel(64, 6).a, 1);
}

TEST(Sprites, ProceduralSpritesAreMadeOnFirstUse) {
  int made = 0;
  Sprites::addProcedural("scan", [&] {
    ++made;
    return MakeRoundedRect("scan", 32, 32, 8);
  });
  // Asking whether a name exists must not run its maker, so the count is still 0 below.
  EXPECT_TRUE(Sprites::has("scan"));
  EXPECT_EQ(made, 0);
  SpriteRef s = Sprites::get("scan");
  Sprites::get("scan");
  EXPECT_EQ(made, 1);
  EXPECT_FLOAT_EQ(s->pixel(0, 0).a, 0) << "rounded corner";
  // With a radius of 8 the straight part of the top edge runs from x 8 to 24, so this pixel is
  // fully covered.
  EXPECT_FLOAT_EQ(s->pixel(16, 0).a, 1);

  // The sprite's own name is the key, so this takes the place of the procedural one.
  Sprites::add(MakeSolid("scan", 2, 2));  // replaces
  EXPECT_EQ(Sprites::get("scan")->width, 2);
}

// Every pixel worked out on its own, from the rounded box's signed distance: what the
// painter must give, however it shares work between rows.
std::vector<std::uint8_t> roundedRectPixelByPixel(int w, int h, float radius) {
  // The radius can't exceed half the shorter side: 40 on a 33x33 box becomes 16.5, which gives a
  // circle.
  float hw = w * 0.5f, hh = h * 0.5f, r = std::clamp(radius, 0.0f, std::min(hw, hh));
  std::vector<std::uint8_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distances are taken from pixel centres, hence the 0.5. A positive q means the centre lies
      // past the inner box, which is the shape shrunk by r on each side.
      float qx = std::fabs((x + 0.5f) - hw) - (hw - r), qy = std::fabs((y + 0.5f) - hh) - (hh - r);
      float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      // For a 32x32 box of radius 8, pixel (0, 0) has qx = qy = 7.5, so d is about 10.6 - 8 = 2.6
      // and the alpha is 0. Pixel (16, 0) has d = 7.5 - 8 = -0.5 and alpha 1.
      float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
      out.insert(out.end(), {255, 255, 255, UnitToByte(std::clamp(0.5f - d, 0.0f, 1.0f))});
    }
  return out;
}

TEST(Sprites, RoundedRectanglesMatchThePixelByPixelShapeExactly) {
  struct Case {
    int w, h;
    float radius;
  } cases[] = {{64, 64, 16},  {500, 300, 12}, {301, 77, 9.6f}, {40, 200, 0},  {33, 33, 40},
               {4, 4, 1},     {250, 31, 15.5f}, {7, 120, 3.3f}, {1, 1, 0.5f}, {90, 45, 22.5f}};
  for (const Case& c : cases) {
    SpriteRef s = MakeRoundedRect("case", c.w, c.h, c.radius);
    // The bytes are compared with no tolerance, so a faster painter must round exactly as the
    // reference does.
    EXPECT_EQ(s->pixels(), roundedRectPixelByPixel(c.w, c.h, c.radius)) << c.w << "x" << c.h << " r" << c.radius;
  }
}

TEST(Sprites, AFilledRectangleIsClippedToTheSprite) {
  SpriteRef s = Sprite::Create("fill", 4, 3);
  const Color c{0.2f, 0.4f, 0.6f, 1};
  // The far edges are exclusive: x from -2 up to 3 and y from 1 up to 9 leave columns 0 to 2 of
  // rows 1 and 2.
  s->fill(-2, 1, 3, 9, c);
  // A single pixel stored and read the same way gives the expected colour, so rounding in storage
  // can't fail the test.
  SpriteRef one = Sprite::Create("one", 1, 1);
  one->setPixel(0, 0, c);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(s->pixel(x, y), y >= 1 && x < 3 ? one->pixel(0, 0) : Color::clear()) << x << "," << y;
  s->fill(3, 0, 1, 2, Color::white());  // empty: nothing changes
  EXPECT_EQ(s->pixel(3, 0), Color::clear());
}

TEST(Sprites, APaintedSpriteIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
  int painted = 0;
  SpriteRef s = Sprite::CreatePainted("lazy", 2, 1, [&](Sprite& self) {
    ++painted;
    // Drawing from inside the painter must not start the painting again; the final count of 1
    // covers this too.
    self.setPixel(0, 0, Color::red());
  });
  EXPECT_EQ(painted, 0) << "making it paints nothing";
  EXPECT_EQ(s->pixel(0, 0), Color::red());
  EXPECT_EQ(s->pixel(1, 0), Color::clear()) << "the rest starts clear";
  s->setPixel(1, 0, Color::white());
  // Two pixels of four bytes each.
  EXPECT_EQ(s->pixels().size(), 8u);
  EXPECT_EQ(s->pixel(1, 0), Color::white()) << "a later change is kept, not painted over";
  EXPECT_EQ(painted, 1);
}

TEST(Sprites, ChangedPixelsBumpTheVersion) {
  SpriteRef s = Sprite::Create("frame", 2, 2);
  auto v = s->version();
  s->setPixel(1, 1, Color::red());
  s->markChanged();
  EXPECT_GT(s->version(), v);
  EXPECT_NE(s->id(), Sprite::Create("other", 1, 1)->id());
}

TEST(Sprites, AnUnknownNameStopsTheProgram) {
  EXPECT_EQ(Sprites::find("nothing"), nullptr);
  // The death test runs the call in a child process and looks for the message in its error output.
  // Code that can do without a sprite uses find, which returns null.
  EXPECT_DEATH(Sprites::get("nothing"), "unknown sprite name");
}

}  // namespace
