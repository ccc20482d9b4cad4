// Line renderer points.
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

// Resizes, writes and reads a line's points, checking indices before any access to the vector.
GS_NO_METHODS(LineRenderer)

void LineRenderer::setPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside 0.." +
               std::to_string(positionCount() - 1));
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index logs nothing here.
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

Vec3 LineRenderer::worldPosition(int index) const {
  Vec3 p = GetPosition(index);
  // Local points follow the object's transform; a bad index then yields the object's own position,
  // not the world origin.
  return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace engine
