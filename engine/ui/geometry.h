// Flat geometry of the UI: rectangles and 2D affine maps from a widget's own space outwards.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine::ui {

// x, y is the minimum corner. In a widget's own space y points up; in screen space
// (pixels from the top-left) y points down, so there x, y is the top-left corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool operator==(const Rect&) const = default;
};

// p' = (a·x + c·y + tx, b·x + d·y + ty)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: first o, then this.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
            b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float det() const { return a * d - b * c; }
  // Zero scale somewhere up the chain makes a widget vanish: nothing to draw or hit.
  bool degenerate() const { return std::fabs(det()) < 1e-12f; }
  bool inverse(Affine2& out) const {
    float dt = det();
    if (std::fabs(dt) < 1e-12f) return false;
    float id = 1.0f / dt;
    out.a = d * id;
    out.b = -b * id;
    out.c = -c * id;
    out.d = a * id;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  // How much a unit of length grows, on average over both axes.
  float uniformScale() const { return std::sqrt(std::fabs(det())); }
  bool axisAligned() const { return b == 0 && c == 0; }

  static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotate(float degrees) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
};

}  // namespace engine::ui
