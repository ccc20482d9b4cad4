// A colour channel's byte is what std::lround gives, at every rounding edge and outside 0..1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/unit_byte.h"

namespace {

// Clamping comes first, so the rounded value lies in 0..255 and the cast to a byte loses nothing.
int reference(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

TEST(UnitToByteTest, MatchesTheLibraryRoundingAtEveryHalfStepAndItsNeighbours) {
  for (int k = 0; k <= 255; ++k) {
    // The first centre is an exact byte value, the second the edge between two: for k = 127 it is
    // 127.5 / 255 = 0.5, which rounds up to 128.
    for (float centre : {static_cast<float>(k) / 255.0f, (static_cast<float>(k) + 0.5f) / 255.0f}) {
      float v = centre;
      // Eight floats down, then 17 checks going up, cover eight neighbours on each side and the
      // centre itself.
      for (int i = 0; i < 8; ++i) v = std::nextafter(v, -1.0f);
      for (int i = 0; i < 17; ++i, v = std::nextafter(v, 2.0f))
        ASSERT_EQ(engine::UnitToByte(v), reference(v)) << "v = " << v;
    }
  }
}

TEST(UnitToByteTest, ClampsOutsideTheUnitRangeAndGivesNothingForNaN) {
  for (float v : {-1.0f, -0.0f, 0.0f, 1.0f, 1.5f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()})
    EXPECT_EQ(engine::UnitToByte(v), reference(v)) << "v = " << v;
  EXPECT_EQ(engine::UnitToByte(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
