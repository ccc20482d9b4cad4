// Stroke rasterising: only the texels of the stroke's bounding box inside the clip are
// visited, so a stroke costs its own area, never the mask's.
#include "kits/mesh_paint/paint_mask.h"

#include <algorithm>
#include <cmath>

namespace kits {

using engine::Vec2;

// Keeps one paint value per texel, raises it under round-ended strokes and copies each raised
// value into a texture. A second array marks the texels that count; countRect fills it, and
// paintStroke checks it to keep changed_ current as values cross the threshold. Sizes below one
// become one, and both arrays are sized from members declared before them, an order that has to
// stay.
PaintMask::PaintMask(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      values_(static_cast<size_t>(width_) * height_, 0),
      counts_(values_.size(), 0),
      texture_(engine::Texture::Create(width_, height_, engine::Color::black())) {
  texture_->name = "PaintMask";
  texture_->wrapMode = engine::WrapMode::Clamp;
}

void PaintMask::countRect(Rect r) {
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, width_);
  r.y1 = std::min(r.y1, height_);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      size_t i = index(x, y);
      // Overlapping rectangles must not count a texel twice.
      if (counts_[i]) continue;
      counts_[i] = 1;
      ++counted_;
      if (values_[i] >= threshold_) ++changed_;
    }
}

void PaintMask::paintStroke(Vec2 from, Vec2 to, float radius, float hardness, Rect clip) {
  // Written as a negation so that a NaN radius is refused along with zero and negative ones.
  if (!(radius > 0)) return;
  hardness = std::clamp(hardness, 0.0f, 1.0f);
  clip.x0 = std::max(clip.x0, 0);
  clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, width_);
  clip.y1 = std::min(clip.y1, height_);
  int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min(from.x, to.x) - radius)));
  int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min(from.y, to.y) - radius)));
  int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max(from.x, to.x) + radius)) + 1);
  int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max(from.y, to.y) + radius)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  const Vec2 seg = to - from;
  const float segLen2 = seg.x * seg.x + seg.y * seg.y;
  const float inner = radius * hardness;
  // At hardness 1 the inner radius equals the full one; the minimum keeps the fade's divisor above
  // zero.
  const float fade = std::max(radius - inner, 1e-4f);
  const float r2 = radius * radius;
  std::uint8_t* px = texture_->data();
  bool touched = false;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Vec2 p{x + 0.5f - from.x, y + 0.5f - from.y};
      // Finds the nearest point on the segment, held between its ends; a disc has no length and
      // uses its centre.
      float t = segLen2 > 0 ? std::clamp((p.x * seg.x + p.y * seg.y) / segLen2, 0.0f, 1.0f) : 0.0f;
      Vec2 d = p - seg * t;
      float d2 = d.x * d.x + d.y * d.y;
      if (d2 >= r2) continue;
      float a = 1;
      float dist = std::sqrt(d2);
      if (dist > inner) {
        float k = 1 - (dist - inner) / fade;
        // With radius 10 and hardness 0.5, a texel 7.5 away gets k = 0.5 and a = 0.5, stored as
        // 128, just enough for the default threshold.
        a = k * k * (3 - 2 * k);  // smooth edge
      }
      auto v = static_cast<std::uint8_t>(std::lround(a * 255));
      size_t i = index(x, y);
      std::uint8_t old = values_[i];
      // Overlapping strokes keep the higher value instead of adding up, so a texel crosses the
      // threshold once until clear().
      if (v <= old) continue;
      values_[i] = v;
      if (counts_[i] && old < threshold_ && v >= threshold_) ++changed_;
      std::uint8_t* c = px + i * 4;
      c[0] = c[1] = c[2] = v;
      touched = true;
    }
  }
  if (touched) texture_->markChanged();
}

void PaintMask::clear() {
  std::fill(values_.begin(), values_.end(), 0);
  texture_->Fill(engine::Color::black());
  changed_ = 0;
}

int PaintMask::recount() const {
  int n = 0;
  for (size_t i = 0; i < values_.size(); ++i)
    if (counts_[i] && values_[i] >= threshold_) ++n;
  return n;
}

}  // namespace kits
