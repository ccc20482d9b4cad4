// What one frame draws, gathered from the render world: the main camera's view, the sun, the
// sky, ambient light and fog, the visible meshes (opaque first, then transparent far to near)
// and the lines with their world-space points. Backends draw it; the null backend keeps it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/matrix.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace engine {

struct CameraView {
  Handle<Camera> camera;  // null when the scene has no enabled camera
  Vec3 position;
  Mat4 view;
  Mat4 projection;
  Mat4 viewProjection;
  float farClip = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
};

struct SunLight {
  bool present = false;
  Vec3 direction{0, -1, 0};  // the way the light travels
  Color color = Color::white();
  float intensity = 0;
};

// A point or spot light that is on, in world space.
struct LampLight {
  Vec3 position;
  Vec3 direction{0, -1, 0};  // spots: the way the light travels
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  float cosOuter = -1;  // spots: cosine of the cone's half angle; -1 for a point light
  float spotAngle = 0;  // spots: the whole cone, degrees
  bool castsShadow = false;  // a spot among the nearest, at levels with lamp shadows
};

// An upright box that hides the sky from what lies under it (MeshRenderer::shadesSky).
struct SkyShade {
  Vec3 centre;      // of its underside
  Vec2 across{1, 0};  // its own x axis in the ground plane, unit length
  Vec2 half;        // half its size along its x and z
};

struct SkyGradient {
  Color top, horizon, bottom;
};

struct FogState {
  bool on = false;
  FogMode mode = FogMode::ExponentialSquared;
  Color color;
  float density = 0, start = 0, end = 0;
};

struct DrawItem {
  MeshKind mesh;  // never Capsule: a capsule is three items
  Mat4 model;
  std::shared_ptr<Material> material;  // null: plain white
  Handle<MeshRenderer> renderer;
  float viewDepth = 0;
  std::uint32_t sequence = 0;  // gathering order, breaks depth ties
  bool castShadows = true;
};

struct LineItem {
  std::shared_ptr<Material> material;
  Handle<LineRenderer> renderer;
  float startWidth = 0, endWidth = 0;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  std::uint32_t firstPoint = 0;  // into RenderFrame::linePoints
  std::uint32_t pointCount = 0;
};

struct RenderFrame {
  int width = 0, height = 0;
  int qualityLevel = 0;
  CameraView camera;
  SunLight sun;
  SkyGradient sky;
  Color ambient;
  FogState fog;
  bool lampsOn = false;         // lamp-glowing materials glow
  std::vector<LampLight> lamps;  // the nearest lamps first, up to the quality level's limit
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;  // far to near
  // Opaque casters outside the view but near enough to throw a shadow into it (gathered only
  // at quality levels with shadows).
  std::vector<DrawItem> shadowCasters;
  // The roofs nearest the camera whose shade may fall in view (at levels with shadows).
  std::vector<SkyShade> skyShades;
  static constexpr int kMaxSkyShades = 8;  // as in the lit shader
  std::vector<LineItem> lines;
  std::vector<Vec3> linePoints;
  int visibleRenderers = 0;  // mesh renderers that passed culling (a capsule counts once)
  int culledRenderers = 0;   // enabled but outside the view, past the draw distance or masked

  bool hasCamera() const { return static_cast<bool>(camera.camera); }
};

// Fills `out` for a view of width x height pixels, reusing its storage. With no camera the
// frame has only its settings, and nothing is drawn but the background.
void buildRenderFrame(RenderFrame& out, int width, int height);

// The model matrix of a transform, parents included.
Mat4 localToWorldMatrix(const Transform& t);

}  // namespace engine
