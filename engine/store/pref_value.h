// One saved value: a 32-bit int, a 32-bit float or a text.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class PrefType { Int, Float, Text };

// Only the member named by `type` is meaningful; the others stay at their zero values.
struct PrefValue {
  PrefType type = PrefType::Int;
  std::int32_t i = 0;
  float f = 0;
  std::string s;
};

}  // namespace engine
