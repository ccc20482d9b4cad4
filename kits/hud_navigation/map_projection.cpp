// World-to-map arithmetic of the minimap.
#include "kits/hud_navigation/map_projection.h"

#include <algorithm>
#include <cmath>

namespace kits {

using engine::Vec2;
using engine::Vec3;

// Maps ground positions to offsets from the map's centre, keeps such offsets inside the map, turns
// headings into marker angles and spaces dots along a path. With the default rectangles, world x
// 75 gives u 0.75 and an offset of 50; an axis with no span lands on the centre.
Vec2 MapProjection::toMap(Vec3 world) const {
  const float spanX = worldMax.x - worldMin.x, spanZ = worldMax.y - worldMin.y;
  const float u = spanX != 0 ? (world.x - worldMin.x) / spanX : 0.5f;
  const float v = spanZ != 0 ? (world.z - worldMin.y) / spanZ : 0.5f;
  return {(u - 0.5f) * mapSize.x, (v - 0.5f) * mapSize.y};
}

bool MapProjection::inside(Vec2 p) const {
  return std::fabs(p.x) <= mapSize.x * 0.5f && std::fabs(p.y) <= mapSize.y * 0.5f;
}

Vec2 MapProjection::clampInside(Vec2 p, float margin) const {
  // A margin above half the map gives 0, pinning the point to the centre and keeping the bounds
  // ordered as std::clamp requires.
  const float hx = std::max(0.0f, mapSize.x * 0.5f - margin);
  const float hy = std::max(0.0f, mapSize.y * 0.5f - margin);
  return {std::clamp(p.x, -hx, hx), std::clamp(p.y, -hy, hy)};
}

float markerTurnFor(Vec3 f) {
  if (f.x * f.x + f.z * f.z < 1e-10f) return 0;
  // atan2(x, z) grows clockwise from north, hence the minus: facing +x gives -90.
  return -std::atan2(f.x, f.z) * engine::kRad2Deg;
}

void samplePath(const std::vector<Vec3>& points, float spacing, int maxDots, std::vector<Vec3>& out) {
  out.clear();
  if (points.empty() || maxDots <= 0) return;
  out.push_back(points.front());
  if (spacing <= 0) spacing = 1;
  float carried = 0;  // ground distance walked since the last dot
  for (size_t i = 1; i < points.size() && static_cast<int>(out.size()) < maxDots; ++i) {
    const Vec3 a = points[i - 1], b = points[i];
    const float len = Vec2(b.x - a.x, b.z - a.z).length();
    if (len <= 0) continue;
    // The remainder carries over corners: with spacing 2 and two segments of 3, dots fall at 2 on
    // the first, then at 1 and 3 on the second.
    float at = spacing - carried;
    while (at <= len && static_cast<int>(out.size()) < maxDots) {
      out.push_back(engine::Lerp(a, b, at / len));
      at += spacing;
    }
    carried = len - (at - spacing);
  }
  // The end of the path always shows, unless a dot already sits (almost) on it.
  const Vec3 last = points.back();
  const Vec3 prev = out.back();
  if (Vec2(last.x - prev.x, last.z - prev.z).length() > spacing * 0.25f) {
    if (static_cast<int>(out.size()) >= maxDots) out.back() = last;
    else out.push_back(last);
  }
}

}  // namespace kits
