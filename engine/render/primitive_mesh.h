// Vertex data of the primitive meshes in the unit cube (see mesh_renderer.h): position,
// normal and uv per vertex, triangles counter-clockwise seen from outside.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// `segments` around for round meshes (at least 3). A capsule has no mesh of its own: the
// render frame draws it as a cylinder between two spheres, so its ends stay round.
MeshData buildPrimitive(MeshKind kind, int segments = 16);

}  // namespace engine
