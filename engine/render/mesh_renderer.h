// Draws one primitive mesh with a material. Every primitive fills the unit cube centred on
// the object, so the transform's scale is the size: a Box of scale (2, 1, 4) is 2 m wide,
// 1 m tall and 4 m long; a Cylinder's axis and a Capsule's run along y (the capsule keeps
// round ends whatever its height); a Plane lies in xz facing +y; a Quad stands in xy facing -z.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

enum class MeshKind : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Quad };
inline constexpr int kMeshKindCount = 6;

class MeshRenderer : public Component {
  GS_COMPONENT(MeshRenderer)

 public:
  MeshKind mesh = MeshKind::Box;
  // Shared: several renderers may hold one material. Null draws plain white.
  std::shared_ptr<Material> material;
  bool castShadows = true;  // into the sun's shadow map, at quality levels that have one
  // An open roof (the canopy, a car's body): the ground under its box sees less of the sky,
  // at quality levels with shadows. Taken as an upright box, turned only round y.
  bool shadesSky = false;
  // Small things (goods on a shelf) are drawn only this near the camera, scaled like the far
  // plane by the quality level; 0 = as far as the camera sees.
  float drawDistance = 0;

  // The material this renderer alone holds: copies a shared one on first use.
  Material& ownMaterial();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ownsMaterial_ = false;
};

}  // namespace engine
