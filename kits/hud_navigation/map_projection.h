// The minimap's geometry: world x/z inside a chosen rectangle mapped onto the map's
// rectangle (north, +z, up), headings as turns of a marker, and the guide path as dots.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace kits {

struct MapProjection {
  engine::Vec2 worldMin{0, 0};    // x, z of the map's lower-left corner
  engine::Vec2 worldMax{100, 100};  // x, z of its upper-right corner
  engine::Vec2 mapSize{200, 200};   // the map rectangle in UI units
  bool operator==(const MapProjection&) const = default;

  // Offset from the map's centre, in UI units (y up).
  engine::Vec2 toMap(engine::Vec3 world) const;
  bool inside(engine::Vec2 mapPoint) const;
  // The nearest point at least `margin` inside the map's edge.
  engine::Vec2 clampInside(engine::Vec2 mapPoint, float margin) const;
};

// The turn about the screen's axis (degrees, counter-clockwise) that makes an up-pointing
// marker point along a world direction as the map shows it.
float markerTurnFor(engine::Vec3 worldForward);

// Points every `spacing` metres (measured on the ground plane) along a polyline, from its
// first point, ending with its last; at most `maxDots`.
void samplePath(const std::vector<engine::Vec3>& points, float spacing, int maxDots,
                std::vector<engine::Vec3>& out);

}  // namespace kits
