// Widgets the front-end screens share on top of the common helpers: cards with corners of
// a steady radius, full-screen pictures and backdrops, fixed-time bars, the slider, and
// buttons that call a function.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "scenes/common/widgets.h"

namespace scenes::frontend {

namespace palette {
inline constexpr engine::Color kInk{0.07f, 0.09f, 0.14f, 1};
inline constexpr engine::Color kCard{0.11f, 0.15f, 0.23f, 0.97f};
inline constexpr engine::Color kCardEdge{0.98f, 0.70f, 0.16f, 1};
inline constexpr engine::Color kDim{0, 0, 0, 0.62f};
inline constexpr engine::Color kGreen{0.20f, 0.68f, 0.30f, 1};
inline constexpr engine::Color kOrange{0.95f, 0.52f, 0.10f, 1};
inline constexpr engine::Color kBlue{0.20f, 0.45f, 0.85f, 1};
inline constexpr engine::Color kRed{0.82f, 0.22f, 0.18f, 1};
inline constexpr engine::Color kGrey{0.36f, 0.40f, 0.48f, 1};
inline constexpr engine::Color kGold{1.00f, 0.80f, 0.20f, 1};
inline constexpr engine::Color kBarBack{0.05f, 0.06f, 0.09f, 0.85f};
inline constexpr engine::Color kBarFill{0.98f, 0.62f, 0.12f, 1};
inline constexpr engine::Color kSoftText{0.85f, 0.88f, 0.95f, 1};
}  // namespace palette

// A rounded rectangle sprite made for `size`, so its corners keep `radius` when drawn.
engine::ui::SpriteRef RoundedFor(engine::Vec2 size, float radius);

// The same shape with its colour painted in (for sprites that swap on a white-tinted image).
engine::ui::SpriteRef TintedRoundedFor(engine::Vec2 size, float radius, engine::Color color);

// A full-screen picture (or colour when `sprite` is null).
engine::ui::Image* FullScreenImage(const std::string& name, engine::Transform& parent, engine::ui::SpriteRef sprite,
                                   engine::Color tint = engine::Color::white());
// A rounded card with a thin edge of `edge`.
engine::GameObject* Card(const std::string& name, engine::Transform& parent, Place at, engine::Color face,
                         engine::Color edge = palette::kCardEdge);
// A modal panel: a dimmed full-screen backdrop that takes every touch below its card.
engine::GameObject* ModalPanel(const std::string& name, engine::Transform& parent);
// A rounded button; the label's object is "<name>Label".
engine::ui::Button* MenuButton(const std::string& name, engine::Transform& parent, Place at, engine::Color face,
                               std::string_view label, engine::Component* target, std::string_view method,
                               int fontSize = 26);
void OnClick(engine::ui::Button* button, std::function<void()> fn);

// A horizontal bar filling from the left; returns the fill image.
engine::ui::Image* FillBar(const std::string& name, engine::Transform& parent, Place at);
// A slider from `min` to `max` with a fill and a round handle.
engine::ui::Slider* MenuSlider(const std::string& name, engine::Transform& parent, Place at, float min, float max);

}  // namespace scenes::frontend
