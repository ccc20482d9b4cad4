// A brush on a jet or a nozzle: while its object is active it casts a ray along its forward
// axis every frame and, where the ray meets its target model before anything else, paints
// a soft sphere of its look into the target's texture. Hits of consecutive frames on one
// face are joined into a stroke, so a sweep leaves a band, not a row of dots.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/layers.h"
#include "engine/render/texture.h"

namespace kits {

class PaintableModel;
class PaintableTexture;

class PaintSphereBrush : public engine::Component {
  GS_COMPONENT(PaintSphereBrush)

 public:
  float radius = 0.3f;    // metres
  float hardness = 0.5f;  // share of the radius painted fully
  float range = 100;      // metres
  // What can stand between the brush and its target: every layer but "Ignore Raycast".
  engine::LayerMask occluders{~(1u << engine::LayerMask::kIgnoreRaycastLayer)};
  // Hits further apart than this many radii are not joined (the jet jumped).
  float joinRadii = 6;

  // The look painted texels take.
  std::shared_ptr<engine::Texture> blendTexture;
  engine::Color tint = engine::Color::white();
  engine::Color channels = engine::Color::white();

  engine::Handle<PaintableModel> targetModel;
  engine::Handle<PaintableTexture> targetTexture;

  void Update() override;
  void OnDisable() override;

  // This frame's ray: where it ended (the target, another surface or its full range) and
  // whether it painted the target.
  bool painting() const { return painting_; }
  engine::Vec3 rayEnd() const { return rayEnd_; }
  int strokes() const { return strokes_; }

 private:
  bool painting_ = false;
  bool hasLast_ = false;
  engine::Vec3 lastPoint_, lastNormal_;
  const PaintableModel* lastModel_ = nullptr;
  engine::Vec3 rayEnd_;
  int strokes_ = 0;
};

}  // namespace kits
