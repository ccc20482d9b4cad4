// How far each texel of a mask has been painted (0 untouched .. 255 fully), with a running
// count of the texels that count and have crossed the change threshold, so the painted
// fraction is known after every stroke without scanning the mask. The mask's texture
// mirrors the values in its colour channels for the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace kits {

class PaintMask {
 public:
  // Texel rectangle, half-open: x0 <= x < x1, y0 <= y < y1.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  PaintMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect whole() const { return {0, 0, width_, height_}; }

  // Texels start uncounted: parts of a mask that no surface shows must not hold the
  // fraction back. Clipped to the mask; call before painting.
  void countRect(Rect r);
  // A texel counts as changed once its value reaches the threshold. Call before painting.
  void setThreshold(std::uint8_t t) { threshold_ = t < 1 ? 1 : t; }
  std::uint8_t threshold() const { return threshold_; }

  // A soft round stroke from `from` to `to` (texel units, texel centres at +0.5) of
  // `radius` texels, painted only inside `clip`. `hardness` is the share of the radius
  // painted fully; beyond it the paint fades to nothing at the edge. Paint only rises.
  void paintStroke(engine::Vec2 from, engine::Vec2 to, float radius, float hardness, Rect clip);
  void paintDisc(engine::Vec2 centre, float radius, float hardness, Rect clip) {
    paintStroke(centre, centre, radius, hardness, clip);
  }

  int countedTexels() const { return counted_; }
  int changedTexels() const { return changed_; }
  // Changed share of the counted texels; 0 when nothing counts.
  float changedFraction() const { return counted_ ? static_cast<float>(changed_) / counted_ : 0.0f; }

  std::uint8_t value(int x, int y) const { return values_[index(x, y)]; }
  bool counts(int x, int y) const { return counts_[index(x, y)] != 0; }
  // Back to unpainted, keeping what counts.
  void clear();
  // The changed texels counted by a full scan: what the running count must always equal.
  int recount() const;

  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<std::uint8_t> values_;
  std::vector<std::uint8_t> counts_;
  int counted_ = 0;
  int changed_ = 0;
  std::uint8_t threshold_ = 128;
  std::shared_ptr<engine::Texture> texture_;
};

}  // namespace kits
