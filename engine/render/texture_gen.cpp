// Procedural texture generators: value noise, bands and signed-distance shapes.
#include "engine/render/texture_gen.h"

#include <algorithm>
#include <cmath>

namespace engine::textures {
namespace {

// Computes pictures pixel by pixel from integer hashes and distance formulas, so equal arguments
// give equal pictures. Dirt adds up octaves of value noise, blended from hashed lattice points,
// inside a painter that runs when the pixels are first needed; the other generators paint before
// they return. Icon and ArrowStrip take the signed distance from each pixel's centre to a shape
// and turn it into alpha.
std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint64_t seed) {
  std::uint64_t h = seed * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bull;
  h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35ull;
  h = (h ^ (h >> 32)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(h >> 32);
}

// Gives a lattice point its fixed value in 0..1. The double remainder also wraps negatives: with
// period 4, x = -1 goes to -1, then 3, and stays 3, while x = 4 goes to 0.
float lattice(std::int32_t x, std::int32_t y, int period, std::uint64_t seed) {
  // Wrapping the lattice makes the noise tile across the texture's edges.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  // 24 bits fit a float exactly, so the largest value divides to exactly 1.
  return static_cast<float>(hash3(x, y, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a crease; 0.25 gives
// 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Blends the four lattice values around the point, along x and then along y. Coordinates count
// lattice cells, not pixels.
float valueNoise(float x, float y, int period, std::uint64_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float tx = smooth(x - x0), ty = smooth(y - y0);
  float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
  float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
  return mathf::Lerp(mathf::Lerp(a, b, tx), mathf::Lerp(c, d, tx), ty);
}

// Coverage of a pixel by a shape given its signed distance in pixels (negative inside).
float coverage(float signedDistance) { return mathf::Clamp01(0.5f - signedDistance); }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  // Keeps the nearest point between the two ends, which gives strokes round caps. The ends must
  // differ, or this divides by zero.
  float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return (pa - ba * t).length();
}

float shapeDistance(IconShape shape, Vec2 p, float size) {
  Vec2 c{size * 0.5f, size * 0.5f};
  float r = size * 0.42f;
  // Half a line's thickness, since it is subtracted from the distance to the centre line. At size
  // 64 it is 5.76, and r is 26.88.
  float stroke = std::max(1.0f, size * 0.09f);
  switch (shape) {
    case IconShape::Disc: return (p - c).length() - r;
    // The centre line lies one stroke inside r, so the outer edge matches the disc's: at size 64
    // the ring runs from 15.36 to 26.88 pixels.
    case IconShape::Ring: return std::fabs((p - c).length() - r + stroke) - stroke;
    case IconShape::Cross: {
      float d1 = segmentDistance(p, {size * 0.2f, size * 0.2f}, {size * 0.8f, size * 0.8f});
      float d2 = segmentDistance(p, {size * 0.2f, size * 0.8f}, {size * 0.8f, size * 0.2f});
      return std::min(d1, d2) - stroke;
    }
    case IconShape::Check: {
      float d1 = segmentDistance(p, {size * 0.18f, size * 0.5f}, {size * 0.42f, size * 0.25f});
      float d2 = segmentDistance(p, {size * 0.42f, size * 0.25f}, {size * 0.84f, size * 0.78f});
      return std::min(d1, d2) - stroke;
    }
    case IconShape::Arrow: {
      float d1 = segmentDistance(p, {size * 0.3f, size * 0.15f}, {size * 0.7f, size * 0.5f});
      float d2 = segmentDistance(p, {size * 0.7f, size * 0.5f}, {size * 0.3f, size * 0.85f});
      return std::min(d1, d2) - stroke * 1.4f;
    }
    case IconShape::Drop: {
      // A disc in the lower part with a point above it.
      Vec2 dc{c.x, size * 0.38f};
      float rr = size * 0.28f;
      float disc = (p - dc).length() - rr;
      Vec2 tip{c.x, size * 0.92f};
      float side = std::fabs(p.x - c.x);
      float t = mathf::Clamp01((p.y - dc.y) / (tip.y - dc.y));
      // As wide as the disc at its centre, narrowing to nothing at the tip: at size 100, y = 65 is
      // halfway from 38 to 92, so the half width is 14 of 28.
      float halfWidth = rr * (1.0f - t);
      // Above the tip and below the disc's centre the huge value leaves the choice to the disc.
      // The distance is taken sideways, not square to the slanted edge.
      float cone = p.y < dc.y || p.y > tip.y ? 1e9f : side - halfWidth;
      return std::min(disc, cone);
    }
  }
  return 1e9f;
}

}  // namespace

std::shared_ptr<Texture> Dirt(int size, std::uint64_t seed, Color base, Color dirt, float amount) {
  // Captures by value, because the painter can run after this call has returned.
  auto tex = Texture::CreatePainted(size, size, base, [=](Texture& t) {
    // An amount of 0.25 gives 0.75; the blend below then rises from 0 at n = 0.6875 to 1 at n =
    // 0.8125.
    float threshold = 1.0f - mathf::Clamp01(amount);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        float n = 0, weight = 0.5f, total = 0;
        // Periods 4, 8, 16 and 32 get weights 0.5, 0.25, 0.125 and 0.0625. Scaling u and v by the
        // same period that wraps the lattice is what makes every octave tile.
        for (int octave = 0, period = 4; octave < 4; ++octave, period *= 2, weight *= 0.5f) {
          n += weight * valueNoise(u * period, v * period, period, seed + octave);
          total += weight;
        }
        // The weights add up to 0.9375; dividing by that brings the noise back to 0..1, the
        // threshold's scale.
        n /= total;
        // Soft-edged patches, and a speckle of darker grains inside them.
        float patch = amount >= 1.0f ? 1.0f : mathf::Clamp01((n - threshold) * 8.0f + 0.5f);
        // With the size as period no pixel wraps, so each has its own grain between 0.75 and 1.
        // The changed seed keeps the grain independent of the patches.
        float grain = 0.75f + 0.25f * lattice(x, y, size, seed ^ 0xD1B54A32D192ED03ull);
        Color d{dirt.r * grain, dirt.g * grain, dirt.b * grain, 1};
        Color c = Lerp(base, d, patch);
        c.a = 1;
        t.SetPixel(x, y, c);
      }
  });
  tex->name = "Dirt";
  return tex;
}

std::shared_ptr<Texture> Stripes(int width, int height, Color a, Color b, int period, bool vertical) {
  auto tex = Texture::Create(width, height, a);
  tex->name = "Stripes";
  // At least 2, so that half a band is never zero pixels. An odd period gives b the extra one: 5
  // is two of a and three of b.
  period = std::max(2, period);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int along = vertical ? x : y;
      tex->SetPixel(x, y, (along % period) < period / 2 ? a : b);
    }
  return tex;
}

std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b) {
  auto tex = Texture::Create(size, size, a);
  tex->name = "Checker";
  tex->filterMode = FilterMode::Point;
  cells = std::max(1, cells);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Multiplying before dividing spreads an uneven fit: size 10 with 4 cells gives widths 3, 2,
      // 3, 2.
      int cx = x * cells / size, cy = y * cells / size;
      tex->SetPixel(x, y, ((cx + cy) % 2 == 0) ? a : b);
    }
  return tex;
}

std::shared_ptr<Texture> Icon(IconShape shape, int size, Color color) {
  // Transparent pixels carry the icon's colour, so filtering across the edge does not mix in
  // another one.
  auto tex = Texture::Create(size, size, Color{color.r, color.g, color.b, 0});
  tex->name = "Icon";
  tex->wrapMode = WrapMode::Clamp;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = shapeDistance(shape, {x + 0.5f, y + 0.5f}, static_cast<float>(size));
      tex->SetPixel(x, y, Color{color.r, color.g, color.b, color.a * coverage(d)});
    }
  return tex;
}

std::shared_ptr<Texture> ArrowStrip(int height, int count, Color color) {
  count = std::max(1, count);
  auto tex = Texture::Create(height * count, height, Color{color.r, color.g, color.b, 0});
  tex->name = "ArrowStrip";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < height * count; ++x) {
      // Restarts the chevron in every square: at height 32, x = 40 is column 8 of the second, so
      // local is 8.5.
      float local = static_cast<float>(x % height) + 0.5f;
      float d = shapeDistance(IconShape::Arrow, {local, y + 0.5f}, static_cast<float>(height));
      tex->SetPixel(x, y, Color{color.r, color.g, color.b, color.a * coverage(d)});
    }
  return tex;
}

}  // namespace engine::textures
