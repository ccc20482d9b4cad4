// The main menu's save-slot screen and the button under the coin balance that opens it.
#pragma once

#include "engine/core/engine.h"

namespace scenes::frontend {

void buildSaveSlots(engine::Transform& root, engine::Transform& mainPanel);

}  // namespace scenes::frontend
