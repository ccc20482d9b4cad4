// Additions to stored counters: a sum past the 32-bit range stops at its end instead of
// wrapping round to a large number of the other sign.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

inline std::int32_t addSaturated(std::int32_t value, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // Any delta wider than the whole range saturates the same way, so clamping it first keeps
  // the sum itself inside 64 bits.
  const std::int64_t sum = static_cast<std::int64_t>(value) + std::clamp(delta, lo - hi, hi - lo);
  return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

}  // namespace engine
