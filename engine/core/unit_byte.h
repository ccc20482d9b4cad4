// A 0..1 colour channel as a byte: procedural textures are painted a pixel at a time, and
// the library's rounding call was most of the cost of painting them.
#pragma once

#include <cstdint>

namespace engine {

// std::lround(clamp(v, 0, 1) * 255) exactly, NaN giving 0 as that does: below 2^23 the
// fraction x - trunc(x) is exact, so comparing it with one half rounds halves up as lround.
inline std::uint8_t UnitToByte(float v) {
  const float x = (v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f;
  const int whole = static_cast<int>(x);
  return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace engine
