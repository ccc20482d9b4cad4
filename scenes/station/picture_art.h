// The wall pictures' paintings, drawn in code: a desert sunset, mountains, a sailing boat,
// a cactus, a night sky, coloured blocks, a flower meadow and a road into the hills.
#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace scenes::station {

inline constexpr int kPictureCount = 8;

// Painting i (0..kPictureCount-1), 96 x 72 pixels, row 0 at the bottom.
std::shared_ptr<engine::Texture> PictureArt(int i);

}  // namespace scenes::station
