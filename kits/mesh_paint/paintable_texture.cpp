// Mask building: the atlas over the model's bounds, then the counted texels, the union of
// every part's faces as each face projects onto its tile.
#include "kits/mesh_paint/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kits/mesh_paint/paintable_model.h"

namespace kits {

using engine::Vec3;

GS_NO_METHODS(PaintableTexture)

void PaintableTexture::Start() {
  if (!built()) Build();
}

void PaintableTexture::Build() {
  auto* model = GetComponent<PaintableModel>();
  if (!model) {
    engine::Log::Warning("PaintableTexture on " + gameObject().name() + " has no PaintableModel beside it");
    return;
  }
  Vec3 lo, hi;
  model->bounds(lo, hi);
  atlas_ = BoxAtlas::Layout(lo, hi, width, height, faces);
  mask_.emplace(width, height);
  mask_->setThreshold(static_cast<std::uint8_t>(std::clamp(std::lround(threshold * 255), 1L, 255L)));
  for (const PaintableModel::Part& p : model->parts) {
    Vec3 a = p.centre - p.size * 0.5f, b = p.centre + p.size * 0.5f;
    for (int f = 0; f < BoxAtlas::kFaceCount; ++f)
      if (atlas_.has(f)) mask_->countRect(atlas_.footprint(a, b, f));
  }
  auto layer = layer_ ? layer_ : std::make_shared<engine::PaintLayer>();
  layer->mask = mask_->texture();
  layer->space = &transform();
  layer->boxMin = lo;
  layer->boxMax = hi;
  for (int f = 0; f < BoxAtlas::kFaceCount; ++f) layer->faces[f] = atlas_.uvRect(f);
  layer_ = layer;
  if (material) material->paintLayer = layer_;
}

void PaintableTexture::PaintStroke(Vec3 from, Vec3 to, Vec3 localNormal, float radius, float hardness) {
  if (!built()) Build();
  if (!mask_) return;
  int face = BoxAtlas::FaceOf(localNormal);
  if (!atlas_.has(face)) return;
  mask_->paintStroke(atlas_.project(from, face), atlas_.project(to, face), radius * atlas_.texelsPerMetre, hardness,
                     atlas_.tiles[face]);
}

void PaintableTexture::SetPaintLook(std::shared_ptr<engine::Texture> texture, engine::Color tint,
                                    engine::Color channels) {
  if (!layer_) layer_ = std::make_shared<engine::PaintLayer>();
  layer_->texture = std::move(texture);
  layer_->tint = tint;
  layer_->channels = channels;
  if (material) material->paintLayer = layer_;
}

void PaintableTexture::Clear() {
  if (mask_) mask_->clear();
}

}  // namespace kits
