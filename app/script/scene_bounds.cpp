// The ground a scene covers.
#include "app/script/scene_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/rect_transform.h"

namespace app {

// Measures the x and z span of a runtime's objects, widens it by a margin and prints it rounded to
// whole numbers. When no object has a usable position the result stays empty, and contains() then
// refuses every point.
std::string GroundBounds::describe() const {
  char b[96];
  std::snprintf(b, sizeof b, "x %.0f..%.0f, z %.0f..%.0f", static_cast<double>(minX), static_cast<double>(maxX),
                static_cast<double>(minZ), static_cast<double>(maxZ));
  return b;
}

GroundBounds groundBounds(const engine::Runtime& rt, float margin) {
  GroundBounds g;
  for (engine::GameObject* go : rt.objects()) {
    // Widgets are placed in canvas units, not metres.
    if (go->GetComponent<engine::ui::RectTransform>()) continue;
    const engine::Vec3 p = go->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
    if (g.empty) {
      // The first usable position replaces the zero defaults; otherwise the origin would count as
      // part of a scene that lies far from it.
      g = {p.x, p.x, p.z, p.z, false};
      continue;
    }
    g.minX = std::min(g.minX, p.x);
    g.maxX = std::max(g.maxX, p.x);
    g.minZ = std::min(g.minZ, p.z);
    g.maxZ = std::max(g.maxZ, p.z);
  }
  if (!g.empty) {
    g.minX -= margin;
    g.maxX += margin;
    g.minZ -= margin;
    g.maxZ += margin;
  }
  return g;
}

}  // namespace app
