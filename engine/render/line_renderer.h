// A line through points, drawn as a ribbon that turns to face the camera, with a width that
// runs from startWidth at the first point to endWidth at the last.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

// Stretch: the texture's u runs 0..1 over the whole line. Tile: u counts metres along it.
enum class LineTextureMode : std::uint8_t { Stretch, Tile };

class LineRenderer : public Component {
  GS_COMPONENT(LineRenderer)

 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  std::shared_ptr<Material> material;
  bool useWorldSpace = true;  // false: positions are in this object's local space
  LineTextureMode textureMode = LineTextureMode::Stretch;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are placed at the origin; extra points are dropped.
  void setPositionCount(int n);
  // Out-of-range indices are ignored (reads give the origin), with an error line.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points) { positions = points; }
  void setWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  // The i-th point in world space.
  Vec3 worldPosition(int index) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
