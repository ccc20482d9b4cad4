// HSV conversions in single precision, the hexcone model.
#include "kits/color_picker/hsv.h"

#include <algorithm>
#include <cmath>

namespace kits {

using engine::Color;

// Converts between HSV and RGB, treating hue as a turn from 0 to 1 split into six sectors.
// HsvToRgb wraps the hue and clamps saturation and value, so a hue of 1 gives the same red as 0.
Color HsvToRgb(Hsv hsv, float alpha) {
  const float h = hsv.h - std::floor(hsv.h);
  const float s = engine::mathf::Clamp01(hsv.s), v = engine::mathf::Clamp01(hsv.v);
  const float sector = h * 6;
  // A tiny negative hue can round to exactly 1 after the wrap, giving sector 6. Held at 5, it
  // leaves f at 1 and still comes out red.
  const int i = std::min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(i);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

Hsv RgbToHsv(Color c, Hsv keep) {
  const float r = engine::mathf::Clamp01(c.r), g = engine::mathf::Clamp01(c.g), b = engine::mathf::Clamp01(c.b);
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float delta = max - min;
  Hsv out{keep.h, keep.s, max};
  if (max <= 0) return out;
  out.s = delta / max;
  if (delta <= 0) return out;
  float h;
  if (max == r) h = (g - b) / delta;
  else if (max == g) h = 2 + (b - r) / delta;
  else h = 4 + (r - g) / delta;
  h /= 6;
  // More blue than green under a dominant red gives a negative hue: (1, 0, 0.5) gives -0.5 / 6,
  // wrapped to about 0.917.
  out.h = h < 0 ? h + 1 : h;
  return out;
}

}  // namespace kits
