// One ray a frame: the target model's own surface, checked against the physics world for
// anything nearer that is not part of the target.
#include "kits/mesh_paint/sphere_brush.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "kits/mesh_paint/paintable_model.h"
#include "kits/mesh_paint/paintable_texture.h"

namespace kits {

using engine::Vec3;

GS_NO_METHODS(PaintSphereBrush)

namespace {

// A collider of the target's own object tree never hides the target.
bool partOf(const engine::Transform& t, const engine::Transform& target) {
  const engine::Transform* root = const_cast<engine::Transform&>(target).root();
  return &t == root || t.IsChildOf(root);
}

}  // namespace

void PaintSphereBrush::Update() {
  painting_ = false;
  const engine::Transform& self = transform();
  Vec3 origin = self.position(), dir = self.forward();
  rayEnd_ = origin + dir * range;

  float blockedAt = range;
  engine::RaycastHit blocker;
  PaintableModel* model = targetModel.get();
  if (engine::Physics::Raycast(origin, dir, range, occluders, blocker)) {
    bool own = model && blocker.transform() && partOf(*blocker.transform(), model->transform());
    if (!own) {
      blockedAt = blocker.distance;
      rayEnd_ = blocker.point;
    }
  }

  PaintableModel::Hit hit;
  PaintableTexture* target = targetTexture.get();
  if (!model || !target || !model->Raycast(origin, dir, blockedAt, hit)) {
    hasLast_ = false;
    return;
  }
  rayEnd_ = model->transform().TransformPoint(hit.point);
  target->SetPaintLook(blendTexture, tint, channels);
  bool join = hasLast_ && lastModel_ == model && lastNormal_ == hit.normal &&
              (hit.point - lastPoint_).length() <= radius * joinRadii;
  target->PaintStroke(join ? lastPoint_ : hit.point, hit.point, hit.normal, radius, hardness);
  ++strokes_;
  painting_ = true;
  hasLast_ = true;
  lastPoint_ = hit.point;
  lastNormal_ = hit.normal;
  lastModel_ = model;
}

void PaintSphereBrush::OnDisable() {
  hasLast_ = false;
  painting_ = false;
}

}  // namespace kits
