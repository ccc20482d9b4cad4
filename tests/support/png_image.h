// Reading a screenshot back for pixel probes: colours at points, near points and shares of
// boxes that pass a test. Visual tests check a few places with a tolerance, never golden files.
#pragma once

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/geometry.h"

namespace test_support {

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;

  bool load(const std::filesystem::path& file) {
    int n = 0;
    unsigned char* p = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!p) return false;
    rgba.assign(p, p + static_cast<size_t>(w) * h * 4);
    stbi_image_free(p);
    return true;
  }
  // The pixel at (x, y), clamped to the picture.
  engine::Color at(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // True when some pixel within `radius` of (x, y) passes `test`.
  template <class F>
  bool near(int x, int y, int radius, F test) const {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (test(at(x + dx, y + dy))) return true;
    return false;
  }
  // Pixels of the screen box `r` that pass `test`.
  int count(engine::ui::Rect r, const std::function<bool(engine::Color)>& test) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
  // Share of the pixels inside `r` that pass `test`.
  float share(engine::ui::Rect r, const std::function<bool(engine::Color)>& test) const {
    int all = std::max(0, static_cast<int>(r.yMax()) - static_cast<int>(r.y)) *
              std::max(0, static_cast<int>(r.xMax()) - static_cast<int>(r.x));
    return all ? static_cast<float>(count(r, test)) / static_cast<float>(all) : 0.0f;
  }
};

inline std::string describe(engine::Color c) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
  return b;
}

}  // namespace test_support
