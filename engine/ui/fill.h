// The part of an image that is drawn: the whole rectangle, or the filled share of it.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// A triangle fan over the unit square (0..1, y up): triangles (p0, p[i], p[i+1]). For a
// radial fill p0 is the centre. count 0 means nothing is drawn.
struct FillShape {
  std::array<Vec2, 8> points{};
  int count = 0;
  int triangles() const { return count >= 3 ? count - 2 : 0; }
  // Area as a share of the unit square (tests, and deciding whether to draw).
  float area() const;
};

FillShape ImageFill(const Image& image);
FillShape ImageFill(ImageType type, FillMethod method, int origin, bool clockwise, float amount);

// The box inside the unit square that keeps a sprite's proportions (centred), for
// preserveAspect; the whole square otherwise.
Rect AspectBox(const Image& image, Vec2 rectSize);

}  // namespace engine::ui
