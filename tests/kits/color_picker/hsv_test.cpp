// Conversions between red-green-blue and hue-saturation-value.
#include <gtest/gtest.h>

#include "kits/color_picker/hsv.h"

namespace {

using engine::Color;
using kits::Hsv;

// Checks the conversions in both directions against known colours, then over a grid of mixed ones,
// comparing channels within 1e-5 and leaving alpha out.
void expectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
}

TEST(HsvTest, TheHueCircleRunsThroughThePrimariesAndBackToRed) {
  const struct {
    float h;
    Color rgb;
  } cases[] = {{0, {1, 0, 0}},         {1.0f / 6, {1, 1, 0}}, {2.0f / 6, {0, 1, 0}}, {3.0f / 6, {0, 1, 1}},
               {4.0f / 6, {0, 0, 1}}, {5.0f / 6, {1, 0, 1}}, {1, {1, 0, 0}},        {0.25f, {0.5f, 1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    expectNear(kits::HsvToRgb({c.h, 1, 1}), c.rgb);
    // Hue 1 is the same red as hue 0, and the way back can give only one of them, which the first
    // row fixes as 0.
    if (c.h < 1) {
      EXPECT_NEAR(kits::RgbToHsv(c.rgb).h, c.h, 1e-5f);
    }
  }
  expectNear(kits::HsvToRgb({0.5f, 0.5f, 0.8f}), {0.4f, 0.8f, 0.8f});
  EXPECT_EQ(kits::HsvToRgb({0.3f, 1, 1}, 0.25f).a, 0.25f);
}

// A grey has no hue, so hue comes from `keep`; black has no saturation either, so 0.4 is kept as
// well.
TEST(HsvTest, GreysAndBlackKeepWhatTheyCannotSay) {
  const Hsv keep{0.7f, 0.4f, 0.9f};
  const Hsv grey = kits::RgbToHsv({0.5f, 0.5f, 0.5f}, keep);
  EXPECT_FLOAT_EQ(grey.h, 0.7f);
  EXPECT_FLOAT_EQ(grey.s, 0);
  EXPECT_FLOAT_EQ(grey.v, 0.5f);
  const Hsv black = kits::RgbToHsv(Color::black(), keep);
  EXPECT_FLOAT_EQ(black.h, 0.7f);
  EXPECT_FLOAT_EQ(black.s, 0.4f);
  EXPECT_FLOAT_EQ(black.v, 0);
}

// Green and blue share no value in these lists, so none of the 36 colours is grey and no fallback
// is needed.
TEST(HsvTest, ColoursSurviveTheRoundTrip) {
  for (float r : {0.0f, 0.1f, 0.55f, 1.0f})
    for (float g : {0.0f, 0.3f, 0.8f})
      for (float b : {0.05f, 0.6f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << r << " " << g << " " << b);
        expectNear(kits::HsvToRgb(kits::RgbToHsv({r, g, b})), {r, g, b});
      }
}

}  // namespace
