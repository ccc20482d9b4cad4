// Camera matrices, the main camera, and conversions between world, viewport and screen.
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

// Picks the main camera and converts points between world, viewport and screen. Matrices are
// rebuilt on each call from the transform, the lens fields and the current view size, so no cached
// copy needs refreshing. Screen conversions go through the viewport ones, flipping y.
GS_NO_METHODS(Camera)

Camera* Camera::main() {
  RenderWorld* w = RenderWorld::find();
  if (!w) return nullptr;
  Camera* lowest = nullptr;
  for (Camera* c : w->cameras()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Strict comparison: on equal depths the earlier camera in the list wins.
    if (!lowest || c->depth < lowest->depth) lowest = c;
  }
  return lowest;
}

float Camera::aspect() const {
  RenderWorld& w = RenderWorld::get();
  return static_cast<float>(w.viewWidth()) / static_cast<float>(w.viewHeight());
}

Mat4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps this matrix rigid, which rigidInverse() needs; the object's own scale is thus
  // ignored.
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::one()).rigidInverse();
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 view = worldToCameraMatrix().transformPoint(world);
  Vec3 ndc = projectionMatrix().project(view);
  if (view.z < 0) ndc = {-ndc.x, -ndc.y, 0};  // behind: the divide mirrored the point
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  RenderWorld& w = RenderWorld::get();
  return {v.x * w.viewWidth(), (1.0f - v.y) * w.viewHeight(), v.z};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // A point on the plane one unit ahead: at 60 degrees t is about 0.577, so viewport (0.5, 1)
  // gives (0, 0.577, 1), 30 degrees up.
  Vec3 local{(viewport.x * 2.0f - 1.0f) * t * aspect(), (viewport.y * 2.0f - 1.0f) * t, 1.0f};
  Vec3 dir = (transform().rotation() * local).normalized();
  return {transform().position() + dir * nearClipPlane, dir};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  RenderWorld& w = RenderWorld::get();
  return ViewportPointToRay({screen.x / w.viewWidth(), 1.0f - screen.y / w.viewHeight()});
}

}  // namespace engine
