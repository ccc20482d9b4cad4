// Hue, saturation and value, and the way to and from red, green and blue.
#pragma once

#include "engine/core/math.h"

namespace kits {

// Each 0..1; a hue of 1 is red again.
struct Hsv {
  float h = 0, s = 0, v = 0;
};

engine::Color HsvToRgb(Hsv hsv, float alpha = 1);
// Greys have no hue and black no saturation either: `keep` supplies what the colour
// cannot say, so a cursor does not jump when the colour passes through them.
Hsv RgbToHsv(engine::Color c, Hsv keep = {});

}  // namespace kits
