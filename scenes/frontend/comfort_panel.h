// The main menu's second settings screen (scale, colour vision, volumes, look, display and
// keys), opened from the settings card.
#pragma once

#include "engine/core/engine.h"

namespace scenes::frontend {

void buildComfortSettings(engine::Transform& root);

}  // namespace scenes::frontend
