// Sprite pixels, procedural shapes and the name registry.
#include "engine/ui/sprite.h"

#include "engine/core/unit_byte.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine::ui {
namespace {

std::uint64_t g_nextId = 1;

std::uint8_t toByte(float v) { return UnitToByte(v); }

// Coverage from a signed distance (negative inside), one pixel of soft edge.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// White, with alpha from the shape's signed distance at each pixel centre.
template <class Dist>
SpriteRef shape(std::string name, int w, int h, Dist dist) {
  auto s = Sprite::Create(std::move(name), w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->setPixel(x, y, {1, 1, 1, coverage(dist(x + 0.5f, y + 0.5f))});
  return s;
}

float roundedBoxDistance(float px, float py, float hw, float hh, float r) {
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Registry {
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, std::function<SpriteRef()>, std::less<>> makers;
  Registry() {
    makers["white"] = [] { return MakeSolid("white", 4, 4); };
    makers["circle"] = [] { return MakeCircle("circle", 128); };
    makers["ring"] = [] { return MakeRing("ring", 128, 12); };
    makers["rounded"] = [] { return MakeRoundedRect("rounded", 64, 64, 16); };
    makers["crosshair"] = [] { return MakeCrosshair("crosshair", 32, 3, 5); };
  }
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

SpriteRef Sprite::Create(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  GS_ASSERT(width > 0 && height > 0, "a sprite needs a positive size");
  GS_ASSERT(rgba.size() == static_cast<size_t>(width) * height * 4,
            "a sprite's pixel buffer holds width x height x 4 bytes");
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->width = width;
  s->height = height;
  s->rgba = std::move(rgba);
  s->id_ = g_nextId++;
  return s;
}

SpriteRef Sprite::Create(std::string name, int width, int height) {
  return Create(std::move(name), width, height,
                std::vector<std::uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0));
}

void Sprite::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

Color Sprite::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

SpriteRef MakeSolid(std::string name, int width, int height) {
  return shape(std::move(name), width, height, [](float, float) { return -1.0f; });
}

SpriteRef MakeCircle(std::string name, int diameter) {
  float r = diameter * 0.5f;
  return shape(std::move(name), diameter, diameter, [r](float x, float y) {
    return std::hypot(x - r, y - r) - r;
  });
}

SpriteRef MakeRing(std::string name, int diameter, float thickness) {
  float r = diameter * 0.5f, mid = r - thickness * 0.5f;
  return shape(std::move(name), diameter, diameter, [=](float x, float y) {
    return std::fabs(std::hypot(x - r, y - r) - mid) - thickness * 0.5f;
  });
}

SpriteRef MakeRoundedRect(std::string name, int width, int height, float radius) {
  float hw = width * 0.5f, hh = height * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  return shape(std::move(name), width, height, [=](float x, float y) {
    return roundedBoxDistance(x - hw, y - hh, hw, hh, r);
  });
}

SpriteRef MakeCrosshair(std::string name, int size, float thickness, float gap) {
  float c = size * 0.5f, t = thickness * 0.5f;
  return shape(std::move(name), size, size, [=](float x, float y) {
    float dx = std::fabs(x - c), dy = std::fabs(y - c);
    // Arms: thin boxes outside the gap; the dot: a small disc at the centre.
    float horiz = std::max(dy - t, std::max(gap - dx, dx - c));
    float vert = std::max(dx - t, std::max(gap - dy, dy - c));
    float dot = std::hypot(dx, dy) - t;
    return std::min({horiz, vert, dot});
  });
}

SpriteRef Sprites::find(std::string_view name) {
  Registry& r = registry();
  if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second;
  if (auto it = r.makers.find(name); it != r.makers.end()) {
    SpriteRef s = it->second();
    if (s) r.sprites[std::string(name)] = s;
    return s;
  }
  return nullptr;
}

SpriteRef Sprites::get(std::string_view name) {
  SpriteRef s = find(name);
  if (!s) {
    Log::Error("No sprite is registered under the name '" + std::string(name) + "'.");
    GS_ASSERT(false, "unknown sprite name (register it with Sprites::add or addProcedural)");
  }
  return s;
}

void Sprites::add(SpriteRef sprite) {
  GS_ASSERT(sprite != nullptr, "Sprites::add needs a sprite");
  registry().sprites[sprite->name] = std::move(sprite);
}

void Sprites::addProcedural(std::string name, std::function<SpriteRef()> make) {
  Registry& r = registry();
  r.sprites.erase(name);
  r.makers[std::move(name)] = std::move(make);
}

bool Sprites::has(std::string_view name) {
  Registry& r = registry();
  return r.sprites.find(name) != r.sprites.end() || r.makers.find(name) != r.makers.end();
}

}  // namespace engine::ui
