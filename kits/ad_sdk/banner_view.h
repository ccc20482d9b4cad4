// Banners on the player's screen: each in its reserved strip (the top centre, or a medium
// rectangle at the right), above the game's canvases, showing a house advert.
#pragma once

#include <string>

#include "kits/ad_sdk/ad_sim.h"

namespace ad_sdk {

enum class BannerPlace { TopCenter, CenterRight };

namespace BannerView {
// Shows the strip of `unit` with `advert`, or hides it.
void set(const std::string& unit, BannerPlace place, float width, bool visible, const HouseAdvert& advert);
bool visible(const std::string& unit);
}  // namespace BannerView

}  // namespace ad_sdk
