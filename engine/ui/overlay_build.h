// Small helpers that build screens drawn over everything the game draws (the platform
// layers' adverts, consent form, review card): a root canvas of their own and plain boxes,
// labels and pill buttons placed by anchor, size and offset.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace engine::ui::overlay {

// A persistent root canvas laid out for 1280x720, that survives scene loads.
GameObject* rootCanvas(const std::string& name, int sortingOrder);
// Made once per size, so a corner stays round at any size instead of a stretched one.
SpriteRef roundedFor(Vec2 size, float radius);
GameObject* rect(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset = {});
Image* fill(const std::string& name, Transform& parent, Color colour);
// A box with corners of `radius` units at its own size (0: square corners).
Image* box(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, Color colour,
           float radius = 0);
Text* label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, std::string_view text,
            int fontSize, Color colour = Color::white(), bool bold = true);
// Round-ended, its label "<name>Label" centred on it.
Button* button(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, Color face,
               std::string_view text, int fontSize = 26, Text** labelOut = nullptr);

}  // namespace engine::ui::overlay
