// A viewpoint: perspective, clip planes and how the background is cleared. The main camera
// is the first enabled one tagged "MainCamera", else the enabled one with the lowest depth.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/matrix.h"

namespace engine {

enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor };

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Component {
  GS_COMPONENT(Camera)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // one bit per layer

  static Camera* main();

  // Width over height of the screen the camera draws to (RenderWorld's view size).
  float aspect() const;
  Mat4 worldToCameraMatrix() const;  // view: world to engine camera space (no scale)
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Viewport: (0, 0) bottom-left to (1, 1) top-right; z is the distance in front of the
  // camera (negative behind it). Screen: pixels from the top-left, y down, like Input.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
