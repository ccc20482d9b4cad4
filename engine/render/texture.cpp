// Pixel access for procedural and painted textures.
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/unit_byte.h"

namespace engine {
namespace {

// Holds RGBA8 pixels in one array, row after row, and converts to and from float colours on
// access. Painting can be put off: CreatePainted stores a function, and the first pixel read or
// write runs it before going on. Fill and CopyFrom replace every pixel, so they drop a waiting
// painter instead of running it.
std::uint8_t toByte(float v) { return UnitToByte(v); }

int wrapIndex(int i, int n, WrapMode mode) {
  if (mode == WrapMode::Clamp) return std::clamp(i, 0, n - 1);
  int r = i % n;
  // A C++ remainder takes the sign of the dividend, so negatives need n added: with n = 4, -1
  // gives -1 and then 3.
  return r < 0 ? r + n : r;
}

}  // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height) {
  GS_ASSERT(width > 0 && height > 0, "a texture needs a positive width and height");
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  Fill(fill);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height, Color fill, Paint paint) {
  GS_ASSERT(paint != nullptr, "a painted texture needs its painter");
  auto tex = std::make_shared<Texture>(width, height, fill);
  // Set after construction, because the constructor's Fill clears any painter.
  tex->paint_ = std::move(paint);
  return tex;
}

void Texture::paintNow() const {
  // Taken out first: the painter writes through SetPixel, which asks again.
  Paint paint = std::move(paint_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
  // the painter's first SetPixel could start the painting again.
  paint_ = nullptr;
  const std::uint64_t version = version_;
  paint(const_cast<Texture&>(*this));
  version_ = version;
}

Color Texture::GetPixel(int x, int y) const {
  painted();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  painted();
  // A write outside is dropped and leaves the version alone, whereas GetPixel clamps to the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  ++version_;
}

Color Texture::GetPixelBilinear(float u, float v) const {
  // Texel centres lie at half steps. In a texture 4 wide, u = 0.5 gives fx = 1.5, an even mix of
  // texels 1 and 2; u = 0 gives -0.5, which mixes texel 0 with texel -1, wrapped to 3 or clamped
  // to 0.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto px = [&](int x, int y) {
    return GetPixel(wrapIndex(x, width_, wrapMode), wrapIndex(y, height_, wrapMode));
  };
  Color bottom = Lerp(px(x0, y0), px(x0 + 1, y0), tx);
  Color top = Lerp(px(x0, y0 + 1), px(x0 + 1, y0 + 1), tx);
  return Lerp(bottom, top, ty);
}

void Texture::Fill(Color c) {
  paint_ = nullptr;  // every pixel is replaced
  std::uint8_t b[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(b, b + 4, &pixels_[i]);
  ++version_;
}

bool Texture::CopyFrom(const Texture& other) {
  if (other.width_ != width_ || other.height_ != height_) return false;
  paint_ = nullptr;  // every pixel is replaced
  // Going through pixels() has the other texture painted first if that is still waiting.
  pixels_ = other.pixels();
  ++version_;
  return true;
}

}  // namespace engine
