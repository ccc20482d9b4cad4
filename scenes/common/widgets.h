// Scene-building helpers for the HUD: a scaled overlay canvas, and texts, images and
// buttons placed by anchor, size and offset in the canvas's 1280x720 units. Buttons are
// bound by method name, so a wrong name stops the build of the scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace scenes {

inline constexpr engine::Vec2 kReferenceResolution{1280, 720};

// Where a widget goes: its pivot at `anchor` of the parent (0..1 each way, y up), moved by
// `offset` and `size` big, in canvas units.
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 size{100, 100};
  engine::Vec2 offset{};
};

engine::ui::Canvas* canvas(const std::string& name, int sortingOrder = 0);
// An empty rectangle (a panel or group).
engine::GameObject* widget(const std::string& name, engine::Transform& parent, Place at);
// Fills the parent.
engine::GameObject* panel(const std::string& name, engine::Transform& parent, engine::Color fill);

struct TextStyle {
  int fontSize = 24;
  engine::Color color = engine::Color::white();
  engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;
  bool bold = false;
};
engine::ui::Text* text(const std::string& name, engine::Transform& parent, Place at, std::string_view content,
                       TextStyle style = {});
engine::ui::Image* image(const std::string& name, engine::Transform& parent, Place at, engine::Color color,
                         std::string_view sprite = "rounded");

// A button with a coloured face and a centred label. With a target, a click calls
// `method` of its class's table.
engine::ui::Button* button(const std::string& name, engine::Transform& parent, Place at, engine::Color face,
                           std::string_view label, engine::Component* target = nullptr,
                           std::string_view method = {}, int fontSize = 22);

}  // namespace scenes
