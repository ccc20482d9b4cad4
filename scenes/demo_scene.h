// The demo scene: a few lit primitives, a guide line and one of each HUD widget, shown until
// the splash and menus exist, and used by the visual tests.
#pragma once

namespace scenes {

inline constexpr const char* kDemoSceneName = "Demo";
void buildDemoScene();

}  // namespace scenes
