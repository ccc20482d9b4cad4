// Primitive mesh generation. Faces are built with any winding, then turned so each triangle
// runs counter-clockwise seen from outside in the engine's left-handed space (which is
// counter-clockwise on screen too, OpenGL's default front face).
#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Generates vertices and triangles for the primitive shapes at unit size around the origin.
// buildPrimitive picks a shape builder, which appends to one MeshData, then runs orient over the
// whole mesh; builders may therefore ignore winding but must give each vertex an outward normal.
// Vertices are repeated where normals or uvs differ: at box edges, cap rims and the seam of round
// shapes.
void quad(MeshData& m, Vec3 centre, Vec3 normal, Vec3 up, float size) {
  Vec3 right = Cross(normal, up);  // the viewer's right when facing the quad
  Vec3 u = right * (size * 0.5f), v = up * (size * 0.5f);
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, normal, {0, 0}});
  m.vertices.push_back({centre + u - v, normal, {1, 0}});
  m.vertices.push_back({centre + u + v, normal, {1, 1}});
  m.vertices.push_back({centre - u + v, normal, {0, 1}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Six separate quads, 24 vertices in all, because a corner needs a different normal for each of
// the three faces that meet there.
void box(MeshData& m) {
  const Vec3 x = Vec3::right(), y = Vec3::up(), z = Vec3::forward();
  quad(m, x * 0.5f, x, y, 1);
  quad(m, -x * 0.5f, -x, y, 1);
  quad(m, z * 0.5f, z, y, 1);
  quad(m, -z * 0.5f, -z, y, 1);
  quad(m, y * 0.5f, y, z, 1);
  quad(m, -y * 0.5f, -y, -z, 1);
}

void sphere(MeshData& m, int segments) {
  // 16 segments give 8 stacks, so 9 rows of 17 vertices. The last column repeats the first
  // position with u = 1, or the texture would run backwards across the seam.
  int stacks = std::max(2, segments / 2);
  for (int s = 0; s <= stacks; ++s) {
    float lat = -kPi / 2 + kPi * s / stacks;
    for (int i = 0; i <= segments; ++i) {
      float lon = 2 * kPi * i / segments;
      Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      m.vertices.push_back({n * 0.5f, n, {static_cast<float>(i) / segments, static_cast<float>(s) / stacks}});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int s = 0; s < stacks; ++s)
    for (int i = 0; i < segments; ++i) {
      std::uint32_t a = s * row + i, b = a + 1, c = a + row, d = c + 1;
      // In the lowest band a and b both lie on the pole, and in the highest c and d do, so the
      // triangle that would have no area is left out.
      if (s > 0) m.indices.insert(m.indices.end(), {a, b, d});
      if (s < stacks - 1) m.indices.insert(m.indices.end(), {a, d, c});
    }
}

void cylinder(MeshData& m, int segments) {
  // Appends a circle of segments + 1 vertices and returns the index of the first. Side rings get
  // radial normals and wrap the texture round; cap rings get capNormal and cut a disc from the
  // texture.
  auto ring = [&](float y, bool side, Vec3 capNormal) {
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * i / segments;
      Vec3 radial{std::sin(a), 0, std::cos(a)};
      Vec2 uv = side ? Vec2{static_cast<float>(i) / segments, y + 0.5f}
                     : Vec2{0.5f + radial.x * 0.5f, 0.5f + radial.z * 0.5f};
      m.vertices.push_back({Vec3{radial.x * 0.5f, y, radial.z * 0.5f}, side ? radial : capNormal, uv});
    }
    return first;
  };
  std::uint32_t bottom = ring(-0.5f, true, {}), top = ring(0.5f, true, {});
  for (int i = 0; i < segments; ++i) {
    std::uint32_t a = bottom + i, b = a + 1, c = top + i, d = c + 1;
    m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
  }
  for (float y : {-0.5f, 0.5f}) {
    Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({Vec3{0, y, 0}, n, {0.5f, 0.5f}});
    std::uint32_t edge = ring(y, false, n);
    // Both caps use the same vertex order, so they wind opposite ways seen from outside; orient
    // turns the top one.
    for (int i = 0; i < segments; ++i) m.indices.insert(m.indices.end(), {centre, edge + i, edge + i + 1});
  }
}

// Makes every triangle counter-clockwise seen from the side its normals point to.
void orient(MeshData& m) {
  // Written as t + 2 because size() - 2 would wrap round for the empty mesh of a capsule.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    Vec3 face = Cross(b.position - a.position, c.position - a.position);
    // In a left-handed space, counter-clockwise from the front gives a cross product
    // pointing away from the viewer, against the outward normal.
    if (Dot(face, a.normal + b.normal + c.normal) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

}  // namespace

MeshData buildPrimitive(MeshKind kind, int segments) {
  // Two segments would enclose no volume, and zero would divide by zero in the ring angles.
  segments = std::max(3, segments);
  MeshData m;
  switch (kind) {
    case MeshKind::Box: box(m); break;
    case MeshKind::Sphere: sphere(m, segments); break;
    case MeshKind::Cylinder: cylinder(m, segments); break;
    case MeshKind::Plane: quad(m, {}, Vec3::up(), Vec3::forward(), 1); break;
    case MeshKind::Quad: quad(m, {}, -Vec3::forward(), Vec3::up(), 1); break;
    case MeshKind::Capsule: break;
  }
  orient(m);
  return m;
}

}  // namespace engine
