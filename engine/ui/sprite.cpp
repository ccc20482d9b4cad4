// Sprite pixels, procedural shapes and the name registry.
#include "engine/ui/sprite.h"

#include "engine/core/unit_byte.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <map>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine::ui {
namespace {

// Builds sprites from a ready byte buffer or from a painter that runs when pixels() is first
// called, and keeps a registry of them by name. The Make functions describe a shape by its signed
// distance, which becomes the alpha of white pixels. Sprites::find prefers a stored sprite and
// otherwise runs the maker of that name and stores the result, so later lookups share one sprite.
std::uint64_t g_nextId = 1;

std::uint8_t toByte(float v) { return UnitToByte(v); }

// Coverage from a signed distance (negative inside), one pixel of soft edge.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A white pixel whose alpha is the coverage at that signed distance.
void putWhite(std::uint8_t* p, float distance) {
  p[0] = p[1] = p[2] = 255;
  p[3] = toByte(coverage(distance));
}

// White, with alpha from the shape's signed distance at each pixel centre.
template <class Dist>
SpriteRef shape(std::string name, int w, int h, Dist dist) {
  return Sprite::CreatePainted(std::move(name), w, h, [dist](Sprite& s) {
    std::uint8_t* p = s.pixels().data();
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x, p += 4) putWhite(p, dist(x + 0.5f, y + 0.5f));
  });
}

// Signed distance to a box of half size hw, hh centred on the origin, with corners of radius r.
// With hw = hh = 32 and r = 16, the point (31.5, 0) has qx = 15.5 and qy = -16, which gives 15.5 +
// 0 - 16 = -0.5: just inside, full coverage.
float roundedBoxDistance(float px, float py, float hw, float hh, float r) {
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Registry {
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, std::function<SpriteRef()>, std::less<>> makers;
  // Only the recipes are stored here; nothing is made until find asks for the name.
  Registry() {
    makers["white"] = [] { return MakeSolid("white", 4, 4); };
    makers["circle"] = [] { return MakeCircle("circle", 128); };
    makers["ring"] = [] { return MakeRing("ring", 128, 12); };
    makers["rounded"] = [] { return MakeRoundedRect("rounded", 64, 64, 16); };
    makers["crosshair"] = [] { return MakeCrosshair("crosshair", 32, 3, 5); };
  }
};
// A local static is built on the first call, so other statics may register sprites during start-up
// whatever the initialisation order.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

SpriteRef Sprite::Create(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
  // Named checks the size only after this, so negative sides count as 0 here instead of wrapping
  // to a huge size_t.
  GS_ASSERT(rgba.size() == static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4,
            "a sprite's pixel buffer holds width x height x 4 bytes");
  SpriteRef s = Named(std::move(name), width, height);
  s->rgba_ = std::move(rgba);
  return s;
}

SpriteRef Sprite::Create(std::string name, int width, int height) {
  return Create(std::move(name), width, height,
                std::vector<std::uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0));
}

SpriteRef Sprite::CreatePainted(std::string name, int width, int height, Paint paint) {
  GS_ASSERT(paint != nullptr, "a painted sprite needs its painter");
  SpriteRef s = Named(std::move(name), width, height);
  s->paint_ = std::move(paint);
  return s;
}

SpriteRef Sprite::Named(std::string name, int width, int height) {
  GS_ASSERT(width > 0 && height > 0, "a sprite needs a positive size");
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->width = width;
  s->height = height;
  // Ids start at 1, which leaves 0 for a Sprite that was not built through Named.
  s->id_ = g_nextId++;
  return s;
}

const std::vector<std::uint8_t>& Sprite::pixels() const {
  if (paint_) {
    // Taken out first: the painter writes through pixels() itself.
    Paint paint = std::move(paint_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // the painter's own call to pixels() could enter this branch again.
    paint_ = nullptr;
    // The buffer must have its full size before the painter runs, because painters take raw
    // pointers into it.
    rgba_.assign(static_cast<size_t>(width) * height * 4, 0);
    paint(const_cast<Sprite&>(*this));
  }
  return rgba_;
}

std::vector<std::uint8_t>& Sprite::pixels() {
  // as_const picks the const overload, so this one does not call itself and painting lives in one
  // place. Casting const away is allowed because rgba_ is mutable.
  return const_cast<std::vector<std::uint8_t>&>(std::as_const(*this).pixels());
}

// Writes outside the sprite are dropped. Neither this nor fill raises the version: after editing a
// sprite that is already uploaded, call markChanged.
void Sprite::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

void Sprite::fill(int x0, int y0, int x1, int y1, Color c) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
  // Must come before the row pointer is formed: a rectangle wholly to the right of the sprite
  // would index past the row. It also spares an unpainted sprite its painting when there is
  // nothing to fill.
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  std::vector<std::uint8_t>& rgba = pixels();
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x0) * 4];
    for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, px, 4);
  }
}

Color Sprite::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

SpriteRef MakeSolid(std::string name, int width, int height) {
  // A constant distance of -1 gives coverage 1 at every pixel, so the edges of a solid stay hard.
  return shape(std::move(name), width, height, [](float, float) { return -1.0f; });
}

SpriteRef MakeCircle(std::string name, int diameter) {
  float r = diameter * 0.5f;
  return shape(std::move(name), diameter, diameter, [r](float x, float y) {
    return std::hypot(x - r, y - r) - r;
  });
}

SpriteRef MakeRing(std::string name, int diameter, float thickness) {
  // mid is the radius of the band's centre line. For diameter 128 and thickness 12, r = 64 and mid
  // = 58, so the band runs from 52 to 64 and its outer edge touches the sprite's border.
  float r = diameter * 0.5f, mid = r - thickness * 0.5f;
  return shape(std::move(name), diameter, diameter, [=](float x, float y) {
    return std::fabs(std::hypot(x - r, y - r) - mid) - thickness * 0.5f;
  });
}

SpriteRef MakeRoundedRect(std::string name, int width, int height, float radius) {
  return Sprite::CreatePainted(std::move(name), width, height, [radius](Sprite& s) {
    const int width = s.width, height = s.height;
    const float hw = width * 0.5f, hh = height * 0.5f;
    // A radius above half the shorter side would make hw - r or hh - r negative and break the
    // distance formula. A 64 x 20 card asked for radius 16 gets 10.
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A row between the rounded bands, at least half a pixel inside the top and bottom
    // edges, has the same alpha as every other such row: it is painted once and copied
    // (menus are made of large cards, and painting every pixel was most of their start).
    const std::uint8_t* straightRow = nullptr;
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = s.pixels().data() + static_cast<std::size_t>(y) * rowBytes;
      const float py = (y + 0.5f) - hh;
      const float qy = std::fabs(py) - (hh - r);
      // In such a row the distance either depends on the column alone or is at most -0.5, where
      // coverage is already 1, so py cannot change the alpha. For 64 x 64 with radius 16, rows 16
      // to 47 qualify: row 16 is painted and the other 31 are copied.
      const bool straight = qy <= 0.0f && qy - r <= -0.5f;
      if (straight && straightRow) {
        std::memcpy(row, straightRow, rowBytes);
        continue;
      }
      // Above or below the straight sides, the distance between the corners is the row's
      // own (|py| past the side's end), whatever the column: one value for the whole span.
      int spanAlpha = -1;
      for (int x = 0; x < width; ++x) {
        const float px = (x + 0.5f) - hw;
        std::uint8_t* p = row + x * 4;
        if (qy > 0.0f && std::fabs(px) - (hw - r) <= 0.0f) {
          // -1 means not worked out yet, since a real alpha is 0 to 255.
          if (spanAlpha < 0) spanAlpha = toByte(coverage(roundedBoxDistance(px, py, hw, hh, r)));
          p[0] = p[1] = p[2] = 255;
          p[3] = static_cast<std::uint8_t>(spanAlpha);
        } else {
          putWhite(p, roundedBoxDistance(px, py, hw, hh, r));
        }
      }
      if (straight) straightRow = row;
    }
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
    // The smallest distance is the union of the three shapes. With size 32, thickness 3 and gap 5,
    // a point 3.5 across and 0.5 down from the centre gets min(1.5, 4.5, 2.04) = 1.5, so it is
    // clear: it lies in the gap.
    return std::min({horiz, vert, dot});
  });
}

SpriteRef Sprites::find(std::string_view name) {
  Registry& r = registry();
  if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second;
  if (auto it = r.makers.find(name); it != r.makers.end()) {
    SpriteRef s = it->second();
    // Stored under the name asked for, which may differ from the sprite's own. A null result is
    // not stored, so the maker runs again on the next lookup.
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
  // std::move is only a cast here: the name is read before the assignment empties the pointer. As
  // find looks at stored sprites first, this also overrides a maker of the same name.
  registry().sprites[sprite->name] = std::move(sprite);
}

void Sprites::addProcedural(std::string name, std::function<SpriteRef()> make) {
  Registry& r = registry();
  // A sprite already stored under the name would hide the new maker from find. The erase has to
  // precede the move of name below.
  r.sprites.erase(name);
  r.makers[std::move(name)] = std::move(make);
}

bool Sprites::has(std::string_view name) {
  Registry& r = registry();
  return r.sprites.find(name) != r.sprites.end() || r.makers.find(name) != r.makers.end();
}

}  // namespace engine::ui
