// Banner strips on one persistent canvas.
#include "kits/ad_sdk/banner_view.h"

#include <map>

#include "kits/ad_sdk/ui_build.h"

namespace ad_sdk::BannerView {

using namespace engine;
namespace b = ui_build;

namespace {

// Draws one strip per ad unit on a canvas that is built on first need and then shared by the
// strips. A unit's strip is built from the advert passed to set(), or destroyed by it, and
// visible() looks it up in the same map. The map and the canvas are function statics holding
// handles, and each handle is tested before use.
std::map<std::string, Handle<GameObject>>& strips() {
  static std::map<std::string, Handle<GameObject>> m;
  return m;
}

Handle<GameObject>& canvas() {
  static Handle<GameObject> h;
  return h;
}

GameObject* build(BannerPlace place, float width, const HouseAdvert& advert) {
  if (!canvas()) canvas() = b::rootCanvas("AdBanners", b::kBannerOrder);
  Transform& root = canvas()->transform();
  // The width counts only at the top: 320 gives a strip 320 * 1.4 = 448 units wide with a title
  // 398 wide. The one at the right is 300 by 250 whatever width is passed.
  bool top = place == BannerPlace::TopCenter;
  // Phone banners are 320x50 and 300x250 points; the canvas is about 1.6 points a unit.
  // The top one sits in the strip the game's screens keep clear (0..60 from the top).
  Vec2 size = top ? Vec2{width * 1.4f, 56} : Vec2{300, 250};
  Vec2 anchor = top ? Vec2{0.5f, 1} : Vec2{1, 0.5f};
  Vec2 offset = top ? Vec2{0, -2} : Vec2{-20, 0};
  ui::Image* strip = b::box(top ? "AdBannerTop" : "AdBannerRight", root, anchor, size, offset, advert.colour);
  Transform& s = strip->transform();
  b::box("AdBannerBadge", s, {0, 1}, {34, 20}, {20, -12}, {1, 0.82f, 0.2f, 1});
  b::label("AdBannerBadgeText", s, {0, 1}, {34, 20}, {20, -12}, "AD", 14, {0.1f, 0.1f, 0.1f, 1});
  if (top) {
    b::label("AdBannerTitle", s, {0.5f, 0.5f}, {size.x - 50, 56}, {14, 0}, advert.title, 24);
  } else {
    b::label("AdBannerTitle", s, {0.5f, 0.5f}, {280, 90}, {0, 40}, advert.title, 30);
    b::label("AdBannerLine", s, {0.5f, 0.5f}, {280, 90}, {0, -50}, advert.line, 20, {1, 1, 1, 0.9f}, false);
  }
  return &strip->gameObject();
}

}  // namespace

void set(const std::string& unit, BannerPlace place, float width, bool visible, const HouseAdvert& advert) {
  Handle<GameObject>& h = strips()[unit];
  if (!visible) {
    if (h) Destroy(h.get());
    // Cleared at once, so that a call to show right after this builds a new strip instead of
    // finding the old one.
    h = nullptr;
    return;
  }
  // Place, width and advert are read only when a strip is built; one already up stays as it is.
  if (h) return;
  h = build(place, width, advert);
}

bool visible(const std::string& unit) {
  // Looks up with find, so asking about an unknown unit adds no entry.
  auto it = strips().find(unit);
  return it != strips().end() && it->second && it->second->activeSelf();
}

}  // namespace ad_sdk::BannerView
