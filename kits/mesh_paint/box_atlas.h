// The faces of a box laid out side by side on a mask at one texel density, so a brush of a
// given size in metres paints the same size on every face. A point of the body reads the
// face its normal points to most, at its place across that face (the renderer does the same
// sum, see engine::PaintLayer).
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "kits/mesh_paint/paint_mask.h"

namespace kits {

class BoxAtlas {
 public:
  using Face = engine::PaintLayer::Face;
  static constexpr int kFaceCount = engine::PaintLayer::kFaceCount;

  // `faces`: the faces that get room; leave out those no brush reaches (a car's underside)
  // so they do not hold the painted fraction back. `padding` texels keep the filtered
  // reads of one face from bleeding into the next.
  static BoxAtlas Layout(engine::Vec3 boxMin, engine::Vec3 boxMax, int width, int height,
                         std::array<bool, kFaceCount> faces, int padding = 2);

  static Face FaceOf(engine::Vec3 normal);

  bool has(int face) const { return tiles[face].x1 > tiles[face].x0; }
  // Where a point in box space falls on `face`'s tile, in texels (continuous).
  engine::Vec2 project(engine::Vec3 p, int face) const;
  // The texels of a box-space rectangle lying on `face` (its extent across the face's axes).
  PaintMask::Rect footprint(engine::Vec3 lo, engine::Vec3 hi, int face) const;
  engine::PaintLayer::Rect uvRect(int face) const;

  engine::Vec3 boxMin, boxMax;
  int width = 0, height = 0;
  float texelsPerMetre = 0;
  std::array<PaintMask::Rect, kFaceCount> tiles{};  // empty for faces left out
};

}  // namespace kits
