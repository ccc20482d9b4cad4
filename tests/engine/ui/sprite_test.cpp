// Sprites made in code and the registry scenes take them from.
#include <gtest/gtest.h>

#include "engine/ui/sprite.h"

using namespace engine;
using namespace engine::ui;

namespace {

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
  EXPECT_TRUE(Sprites::has("scan"));
  EXPECT_EQ(made, 0);
  SpriteRef s = Sprites::get("scan");
  Sprites::get("scan");
  EXPECT_EQ(made, 1);
  EXPECT_FLOAT_EQ(s->pixel(0, 0).a, 0) << "rounded corner";
  EXPECT_FLOAT_EQ(s->pixel(16, 0).a, 1);

  Sprites::add(MakeSolid("scan", 2, 2));  // replaces
  EXPECT_EQ(Sprites::get("scan")->width, 2);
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
  EXPECT_DEATH(Sprites::get("nothing"), "unknown sprite name");
}

}  // namespace
