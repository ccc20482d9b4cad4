// Procedural textures: dirt for the wash cars, stripes, checkers, the guide line's arrows
// and small flat icons. Each call builds a fresh texture; none touches the game's random
// source, so building a scene draws the same numbers with or without a window.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::textures {

// Blotchy dirt over a base colour: `coverage` 0 gives the base everywhere, 1 dirt everywhere,
// values between give patches (noise above 1 - coverage is dirt). Opaque.
std::shared_ptr<Texture> Dirt(int size, std::uint64_t seed, Color base, Color dirt, float coverage = 1.0f);
// Bands of `period` pixels, half of each band `a`, half `b`; vertical bands run along v.
std::shared_ptr<Texture> Stripes(int width, int height, Color a, Color b, int period, bool vertical = true);
// `cells` x `cells` squares, `a` in the bottom-left one.
std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);

enum class IconShape : std::uint8_t { Disc, Ring, Cross, Check, Arrow, Drop };
// A shape in `color` on a transparent square, edges smoothed over about one pixel. The
// arrow is a chevron pointing towards +u, which is how the guide line's texture runs.
std::shared_ptr<Texture> Icon(IconShape shape, int size, Color color);
// A strip of `count` chevrons along u, for line renderers in tile mode.
std::shared_ptr<Texture> ArrowStrip(int height, int count, Color color);

}  // namespace engine::textures
