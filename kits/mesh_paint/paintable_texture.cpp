// Mask building: the atlas over the model's bounds, then the counted texels, the union of
// every part's faces as each face projects onto its tile.
#include "kits/mesh_paint/paintable_texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kits/mesh_paint/paintable_model.h"

namespace kits {

using engine::Vec3;

// Joins a model, a mask and a material. Build lays the atlas over the model's bounds, makes a new
// mask, marks the texels that count and publishes the mask through the paint layer. PaintStroke
// then converts points and radius from object space to texels on one face's tile and leaves the
// drawing to the mask. Start builds unless that has been done, and an earlier stroke triggers the
// build itself.
GS_NO_METHODS(PaintableTexture)

// On each face's tile a texel counts when the outermost part over it (the one a brush
// coming from that side meets first) takes paint: what windows or a roof cover does not
// hold the fraction back.
void PaintableTexture::countReachable(const PaintableModel& model) {
  std::vector<float> depth(static_cast<size_t>(width) * height);
  std::vector<std::uint8_t> paints(depth.size());
  for (int f = 0; f < BoxAtlas::kFaceCount; ++f) {
    if (!atlas_.has(f)) continue;
    const PaintMask::Rect tile = atlas_.tiles[f];
    // Faces come in pairs for each axis, the positive side first: face 3 is axis 1 with sign -1.
    const int axis = f / 2;
    const float sign = f % 2 == 0 ? 1.0f : -1.0f;
    for (int y = tile.y0; y < tile.y1; ++y)
      for (int x = tile.x0; x < tile.x1; ++x) {
        // Lower than a real part's depth, so the first part over a texel takes it.
        depth[static_cast<size_t>(y) * width + x] = -1e30f;
        paints[static_cast<size_t>(y) * width + x] = 0;
      }
    for (const PaintableModel::Part& p : model.parts) {
      Vec3 a = p.centre - p.size * 0.5f, b = p.centre + p.size * 0.5f;
      const Vec3& outer = sign > 0 ? b : a;
      // The sign makes larger mean further out on either side: on a negative face, a part reaching
      // -2 has depth 2 and beats one reaching -1.
      float d = sign * (axis == 0 ? outer.x : (axis == 1 ? outer.y : outer.z));
      PaintMask::Rect r = atlas_.footprint(a, b, f);
      for (int y = std::max(r.y0, tile.y0); y < std::min(r.y1, tile.y1); ++y)
        for (int x = std::max(r.x0, tile.x0); x < std::min(r.x1, tile.x1); ++x) {
          size_t i = static_cast<size_t>(y) * width + x;
          // At equal depth the part earlier in the list keeps the texel.
          if (d <= depth[i]) continue;
          depth[i] = d;
          paints[i] = p.paints ? 1 : 0;
        }
    }
    // Counting waits until every part has been seen, since a later one may lie further out and
    // change the answer.
    for (int y = tile.y0; y < tile.y1; ++y)
      for (int x = tile.x0; x < tile.x1; ++x)
        if (paints[static_cast<size_t>(y) * width + x]) mask_->countRect({x, y, x + 1, y + 1});
  }
}

void PaintableTexture::Start() {
  if (!built()) Build();
}

void PaintableTexture::Build() {
  auto* model = GetComponent<PaintableModel>();
  if (!model) {
    engine::Log::Warning("PaintableTexture on " + gameObject().name() + " has no PaintableModel beside it");
    // A mask from an earlier build stays in place; without one, each stroke tries again and then
    // paints nothing.
    return;
  }
  Vec3 lo, hi;
  model->bounds(lo, hi);
  atlas_ = BoxAtlas::Layout(lo, hi, width, height, faces);
  mask_.emplace(width, height);
  // A threshold of 0.5 becomes 128. The lower limit of 1 keeps unpainted texels from counting as
  // changed.
  mask_->setThreshold(static_cast<std::uint8_t>(std::clamp(std::lround(threshold * 255), 1L, 255L)));
  countReachable(*model);
  // Reusing the layer keeps a look set before the build, and holders of the pointer see the new
  // mask.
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
  // The radius scales with the atlas, so 0.25 m at 40 texels per metre is 10 texels. Clipping to
  // the tile keeps paint off neighbouring faces.
  mask_->paintStroke(atlas_.project(from, face), atlas_.project(to, face), radius * atlas_.texelsPerMetre, hardness,
                     atlas_.tiles[face]);
}

void PaintableTexture::SetPaintLook(std::shared_ptr<engine::Texture> texture, engine::Color tint,
                                    engine::Color channels) {
  // A look may be set before the first build, so the layer is made here if needed.
  if (!layer_) layer_ = std::make_shared<engine::PaintLayer>();
  layer_->texture = std::move(texture);
  layer_->tint = tint;
  layer_->channels = channels;
  if (material) material->paintLayer = layer_;
}

void PaintableTexture::Clear() {
  // Which texels count is kept, so no rebuild is needed afterwards.
  if (mask_) mask_->clear();
}

}  // namespace kits
