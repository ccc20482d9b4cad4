// Sprites: named RGBA pictures made in code (never loaded from files), and the registry
// scenes take them from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

// Rows run from the top; 4 bytes a pixel, straight (not premultiplied) alpha. A backend
// uploads a sprite once and again whenever `version` changes (raw images fed each frame).
struct Sprite {
  using Paint = std::function<void(Sprite&)>;

  std::string name;
  int width = 0, height = 0;

  // A painted sprite's pixels are painted here, on first use: a run without a window
  // never looks at most of them.
  std::vector<std::uint8_t>& pixels();
  const std::vector<std::uint8_t>& pixels() const;

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  void markChanged() { ++version_; }

  static std::shared_ptr<Sprite> Create(std::string name, int width, int height,
                                        std::vector<std::uint8_t> rgba);
  static std::shared_ptr<Sprite> Create(std::string name, int width, int height);  // clear
  // Clear pixels that `paint` fills in when they are first asked for.
  static std::shared_ptr<Sprite> CreatePainted(std::string name, int width, int height, Paint paint);

  void setPixel(int x, int y, Color c);
  // Every pixel of [x0, x1) x [y0, y1) inside the sprite set to one colour.
  void fill(int x0, int y0, int x1, int y1, Color c);
  Color pixel(int x, int y) const;

 private:
  // A sprite of that name and size with no pixels yet, and its id.
  static std::shared_ptr<Sprite> Named(std::string name, int width, int height);
  // Painting fills pixels a reader of a const sprite asks for; the sprite looks the same.
  mutable std::vector<std::uint8_t> rgba_;
  mutable Paint paint_;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
};

using SpriteRef = std::shared_ptr<Sprite>;

// Shapes in white with soft edges, to be tinted by the image's colour.
SpriteRef MakeSolid(std::string name, int width, int height);
SpriteRef MakeCircle(std::string name, int diameter);
SpriteRef MakeRing(std::string name, int diameter, float thickness);
SpriteRef MakeRoundedRect(std::string name, int width, int height, float radius);
// A plus sign with a gap at the centre and a centre dot.
SpriteRef MakeCrosshair(std::string name, int size, float thickness, float gap);

// Built in: "white", "circle", "ring", "rounded", "crosshair".
class Sprites {
 public:
  // A name nobody registered is a mistake in the scene: it stops the program.
  static SpriteRef get(std::string_view name);
  static SpriteRef find(std::string_view name);  // null when unknown
  static void add(SpriteRef sprite);             // under sprite->name, replacing
  // Made on first use.
  static void addProcedural(std::string name, std::function<SpriteRef()> make);
  static bool has(std::string_view name);
};

}  // namespace engine::ui
