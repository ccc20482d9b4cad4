// Fill shapes: a cropped quad for linear fills, a fan around the centre for radial ones.
#include "engine/ui/fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ui {
namespace {

// Turns an image's fill settings into a triangle fan over the unit square. ImageFill chooses the
// whole square, a quad cropped from one side, or radial, which follows the square's edge from a
// start angle past the corners to the end of the sweep. AspectBox works apart from this, fitting
// the sprite's proportions into the rectangle.
FillShape quad(float x0, float y0, float x1, float y1) {
  FillShape s;
  s.points[0] = {x0, y0};
  s.points[1] = {x1, y0};
  s.points[2] = {x1, y1};
  s.points[3] = {x0, y1};
  s.count = 4;
  return s;
}

// Where the ray from the centre at `degrees` (0 = right, counter-clockwise) leaves the
// unit square.
Vec2 edgePoint(float degrees) {
  float r = degrees * kDeg2Rad, dx = std::cos(r), dy = std::sin(r);
  // Stretches the ray until its longer component is 0.5: 0 degrees gives (1, 0.5), 45 degrees the
  // corner (1, 1).
  float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

FillShape radial(int origin, bool clockwise, float amount) {
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 360.0f;
  FillShape s;
  s.points[s.count++] = {0.5f, 0.5f};
  s.points[s.count++] = edgePoint(start);
  // The corners passed on the way, in the order they are reached.
  float offsets[4];
  int n = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // From the bottom (-90), counter-clockwise with amount 0.5, the corners lie 135, 225, 315 and
    // 45 degrees on; a sweep of 180 keeps 135 and 45, sorted below. Centre, start, four corners
    // and end make seven points at most, within the array's eight.
    float off = mathf::Repeat(dir * (corner - start), 360.0f);
    if (off > 0 && off < sweep) offsets[n++] = off;
  }
  for (int i = 1; i < n; ++i)  // at most four: insertion sort
    for (int j = i; j > 0 && offsets[j - 1] > offsets[j]; --j) std::swap(offsets[j - 1], offsets[j]);
  for (int i = 0; i < n; ++i) s.points[s.count++] = edgePoint(start + dir * offsets[i]);
  s.points[s.count++] = edgePoint(start + dir * sweep);
  return s;
}

}  // namespace

float FillShape::area() const {
  float a = 0;
  for (int i = 1; i + 1 < count; ++i) {
    Vec2 u = points[i] - points[0], v = points[i + 1] - points[0];
    a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
  }
  return a;
}

FillShape ImageFill(ImageType type, FillMethod method, int origin, bool clockwise, float amount) {
  if (type == ImageType::Simple) return quad(0, 0, 1, 1);
  float f = std::clamp(amount, 0.0f, 1.0f);
  // Written this way round so that a NaN amount, which clamp lets through, also draws nothing.
  if (!(f > 0)) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return origin == OriginRight ? quad(1 - f, 0, 1, 1) : quad(0, 0, f, 1);
    case FillMethod::Vertical:
      return origin == OriginTop ? quad(0, 1 - f, 1, 1) : quad(0, 0, 1, f);
    case FillMethod::Radial360:
      return radial(origin, clockwise, f);
  }
  return {};
}

FillShape ImageFill(const Image& image) {
  return ImageFill(image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                   image.fillAmount);
}

Rect AspectBox(const Image& image, Vec2 rectSize) {
  const SpriteRef& s = image.activeSprite();
  if (!image.preserveAspect || !s || rectSize.x <= 0 || rectSize.y <= 0) return {0, 0, 1, 1};
  float spriteAspect = static_cast<float>(s->width) / s->height;
  float rectAspect = rectSize.x / rectSize.y;
  if (spriteAspect > rectAspect) {
    // A 2:1 sprite in a square rectangle gets height 0.5, starting at 0.25.
    float h = rectAspect / spriteAspect;
    return {0, (1 - h) * 0.5f, 1, h};
  }
  float w = spriteAspect / rectAspect;
  return {(1 - w) * 0.5f, 0, w, 1};
}

}  // namespace engine::ui
