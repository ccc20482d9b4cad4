// Small helpers that build the simulated networks' own screens (adverts, banners, the
// consent form) on overlay canvases above everything the game draws.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace ad_sdk::ui_build {

// Drawn above the game's canvases; the consent form above an advert.
inline constexpr int kBannerOrder = 29000;
inline constexpr int kFullScreenOrder = 30000;
inline constexpr int kConsentOrder = 30500;

// A persistent root canvas laid out for 1280x720, that survives scene loads.
engine::GameObject* rootCanvas(const std::string& name, int sortingOrder);
engine::ui::SpriteRef roundedFor(engine::Vec2 size, float radius);
engine::GameObject* rect(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 offset = {});
engine::ui::Image* fill(const std::string& name, engine::Transform& parent, engine::Color colour);
// A box with corners of `radius` units at its own size (0: square corners).
engine::ui::Image* box(const std::string& name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 offset, engine::Color colour, float radius = 0);
engine::ui::Text* label(const std::string& name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                        engine::Vec2 offset, std::string_view text, int fontSize,
                        engine::Color colour = engine::Color::white(), bool bold = true);
engine::ui::Button* button(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                           engine::Vec2 size, engine::Vec2 offset, engine::Color face, std::string_view text,
                           int fontSize = 26, engine::ui::Text** labelOut = nullptr);

}  // namespace ad_sdk::ui_build
