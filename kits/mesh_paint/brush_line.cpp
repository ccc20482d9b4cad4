// The line's points, in world space, after the brush's Update has cast this frame's ray.
#include "kits/mesh_paint/brush_line.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "kits/mesh_paint/sphere_brush.h"

namespace kits {

using engine::Vec3;

// Takes the ray end from the brush on the same object, limits its distance and hands the bent
// points to the line renderer there.
GS_NO_METHODS(BrushLine)

void BrushLine::LateUpdate() {
  auto* line = GetComponent<engine::LineRenderer>();
  auto* brush = GetComponent<PaintSphereBrush>();
  if (!line || !brush) return;
  Vec3 from = transform().position();
  Vec3 to = brush->rayEnd();
  Vec3 d = to - from;
  if (d.length() > maxLength) to = from + d.normalized() * maxLength;
  // Two points at least, or the division by n - 1 would be by zero.
  int n = std::max(2, points);
  line->useWorldSpace = true;
  line->setPositionCount(n);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / (n - 1);
    Vec3 p = engine::Lerp(from, to, t);
    // The curve is 0 at both ends and 1 halfway, so a sag of 0.15 lowers the middle by 0.15.
    p.y -= sag * 4 * t * (1 - t);
    line->SetPosition(i, p);
  }
}

}  // namespace kits
