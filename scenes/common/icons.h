// Small white pictograms for the HUD (bin, gas drop, box, car, wash car, customer, coin),
// drawn from 16x16 character grids and tinted by the image's colour, so that a gauge or a
// marker is told apart by its shape as well as its colour.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "kits/hud_navigation/navigation_element.h"

namespace scenes {

// Registers the icons as sprites named "icon-bin", "icon-gas", "icon-box", "icon-car",
// "icon-wash", "icon-customer" and "icon-coin"; made on first use.
void registerHudIcons();

// Shows `go` on the minimap as that icon while it is active.
kits::NavigationElement* mapMarker(engine::GameObject& go, std::string_view icon, engine::Color color);

}  // namespace scenes
