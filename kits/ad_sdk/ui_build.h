// The simulated networks' own screens (adverts, banners, the consent form) are overlays
// above everything the game draws, in these orders.
#pragma once

#include "engine/ui/overlay_build.h"

namespace ad_sdk::ui_build {

// Drawn above the game's canvases; the consent form above an advert.
inline constexpr int kBannerOrder = 29000;
inline constexpr int kFullScreenOrder = 30000;
inline constexpr int kConsentOrder = 30500;

using engine::ui::overlay::box;
using engine::ui::overlay::button;
using engine::ui::overlay::fill;
using engine::ui::overlay::label;
using engine::ui::overlay::rect;
using engine::ui::overlay::rootCanvas;
using engine::ui::overlay::roundedFor;

}  // namespace ad_sdk::ui_build
