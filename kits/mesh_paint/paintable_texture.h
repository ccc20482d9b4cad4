// The mask a brush paints over the PaintableModel on the same object, and the painted
// layer it lays over the model's material: where the mask is painted the material shows
// the brush's look instead of its own. Built on Start from the model's parts; the outermost
// painted surface on each side counts towards the painted fraction.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "kits/mesh_paint/box_atlas.h"
#include "kits/mesh_paint/paint_mask.h"

namespace kits {

class PaintableModel;

class PaintableTexture : public engine::Component {
  GS_COMPONENT(PaintableTexture)

 public:
  int width = 256, height = 256;
  // The surface that shows the paint, shared by the model's renderers.
  std::shared_ptr<engine::Material> material;
  // The faces that get room on the mask; the underside is out of any brush's reach.
  std::array<bool, BoxAtlas::kFaceCount> faces = {true, true, true, false, true, true};
  // Share of full paint at which a texel counts as changed.
  float threshold = 0.5f;

  void Start() override;
  // Builds the mask now (Start does it otherwise); again after the model's parts changed.
  void Build();
  bool built() const { return mask_.has_value(); }

  // Paints a soft stroke on the face `localNormal` points to, between two points of this
  // object's space (the same point twice: a disc). Sizes in metres.
  void PaintStroke(engine::Vec3 from, engine::Vec3 to, engine::Vec3 localNormal, float radius, float hardness);
  // What painted texels show: a brush sets its own look before it paints.
  void SetPaintLook(std::shared_ptr<engine::Texture> texture, engine::Color tint, engine::Color channels);
  // Every texel back to unpainted.
  void Clear();

  // Null before Build.
  const PaintMask* mask() const { return mask_ ? &*mask_ : nullptr; }
  const BoxAtlas& atlas() const { return atlas_; }
  const std::shared_ptr<engine::PaintLayer>& layer() const { return layer_; }

 private:
  void countReachable(const PaintableModel& model);

  std::optional<PaintMask> mask_;
  BoxAtlas atlas_;
  std::shared_ptr<engine::PaintLayer> layer_;
};

}  // namespace kits
