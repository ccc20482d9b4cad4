// The front end's pictures, painted in code: the roadside station at day, sunset and night
// for the splash and loading screens, the looping menu clip, and the mode cards.
#pragma once

#include <vector>

#include "engine/ui/sprite.h"
#include "game/frontend/video_clip_player.h"

namespace scenes::frontend {

enum class TimeOfDay { Day, Sunset, Night };

// A 320x180 picture of the station (registered, made once per run).
engine::ui::SpriteRef StationPicture(TimeOfDay time);
// The three pictures the splash and loading screens pick from.
std::vector<engine::ui::SpriteRef> StationPictures();
// The menu clip: a car driving past the station at sunset, one pass per loop.
VideoClipPlayer::Painter MenuClipPainter();

}  // namespace scenes::frontend
