// Stored counters stop at the ends of the int range instead of wrapping to the other sign.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/saturate.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The delta is 64 bits wide on purpose. Cut to 32 bits, the largest delta would become -1 and the
// smallest 0, and neither would reach an end of the range.
struct Sum {
  std::int32_t value;
  std::int64_t delta;
  std::int32_t want;
};

class AddSaturated : public ::testing::TestWithParam<Sum> {};

TEST_P(AddSaturated, StopsAtTheEndOfTheRange) {
  EXPECT_EQ(engine::addSaturated(GetParam().value, GetParam().delta), GetParam().want);
}

// kMax - 5 plus 10 lies 5 past the end, so it gives kMax, while kMax plus -1 shows that a full
// counter can still come down.
INSTANTIATE_TEST_SUITE_P(Cases, AddSaturated,
                         ::testing::Values(Sum{500, 30, 530}, Sum{5, -10, -5}, Sum{kMax, 10, kMax},
                                           Sum{kMax - 5, 10, kMax}, Sum{kMin, -10, kMin}, Sum{kMax, -1, kMax - 1},
                                           Sum{0, std::numeric_limits<std::int64_t>::max(), kMax},
                                           Sum{0, std::numeric_limits<std::int64_t>::min(), kMin},
                                           Sum{kMin, std::numeric_limits<std::int64_t>::max(), kMax}));

}  // namespace
