// A world-space canvas faces away from the camera, so its text is not mirrored.
#include "game/core/hud/canvos_pos.h"

#include "engine/render/camera.h"

GS_NO_METHODS(CanvosPos)

void CanvosPos::Awake() {
  if (engine::Camera* c = engine::Camera::main()) cam = &c->transform();
}

void CanvosPos::Start() {
  LastPos = &transform();
  // A camera made after this canvas (a scene built in another order) is taken here.
  if (!cam)
    if (engine::Camera* c = engine::Camera::main()) cam = &c->transform();
}

void CanvosPos::LateUpdate() {
  engine::Transform* self = LastPos.get();
  engine::Transform* eye = cam.get();
  if (!self || !eye) return;
  self->LookAt(self->position() * 2.0f - eye->position(), engine::Vec3::up());
}
