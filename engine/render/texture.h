// A texture the game can read and paint: RGBA8 pixels, row 0 at the bottom (v = 0), and a
// version that changes with every write so a renderer knows when to upload it again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class FilterMode : std::uint8_t { Point, Bilinear };
enum class WrapMode : std::uint8_t { Repeat, Clamp };

class Texture {
 public:
  using Paint = std::function<void(Texture&)>;

  Texture(int width, int height, Color fill = Color::white());
  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::white());
  // Filled with `fill`, then painted by `paint` when its pixels are first read or written:
  // a run without a window never looks at most pictures. Painting is not a change: it
  // leaves the version as it was.
  static std::shared_ptr<Texture> CreatePainted(int width, int height, Color fill, Paint paint);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  // Out-of-range coordinates are clamped to the edge.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Bilinear read at uv (0..1), wrapping or clamping as the texture says.
  Color GetPixelBilinear(float u, float v) const;
  void Fill(Color c);
  // Replaces every pixel with another texture's (same size); false otherwise.
  bool CopyFrom(const Texture& other);

  // Raw access; call markChanged() after writing through data().
  const std::vector<std::uint8_t>& pixels() const {
    painted();
    return pixels_;
  }
  std::uint8_t* data() {
    painted();
    return pixels_.data();
  }
  void markChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

 private:
  void painted() const {
    if (paint_) paintNow();
  }
  void paintNow() const;

  int width_;
  int height_;
  // A reader of a const texture may be the one that has it painted.
  mutable std::vector<std::uint8_t> pixels_;
  mutable Paint paint_;
  mutable std::uint64_t version_ = 1;
};

}  // namespace engine
