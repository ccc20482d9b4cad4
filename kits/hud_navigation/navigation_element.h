// A scene object that shows on the minimap. Each element has its own marker and is
// switched on and off by its enabled flag (or its object's active flag).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/ui/sprite.h"

namespace kits {

class NavigationElement : public engine::Component {
  GS_COMPONENT(NavigationElement)
 public:
  engine::ui::SpriteRef sprite;  // empty: a dot
  engine::Color color = engine::Color::yellow();
  engine::Vec2 size{18, 18};  // UI units
  // Turns the marker with the object's heading (an up-pointing sprite points forward).
  bool showHeading = false;
  // Off the map, the marker waits at the nearest edge instead of vanishing.
  bool clampToEdge = true;

  // Named so that scenes and delayed calls can switch a marker.
  void ShowMarker() { setEnabled(true); }
  void HideMarker() { setEnabled(false); }

  void OnEnable() override;
  void OnDisable() override;
};

// The elements switched on now, in the order they were switched on.
class NavigationRegistry : public engine::System {
 public:
  explicit NavigationRegistry(engine::Runtime&) {}
  static NavigationRegistry& get();

  const std::vector<NavigationElement*>& elements() const { return elements_; }
  void add(NavigationElement* e);
  void remove(NavigationElement* e);

 private:
  std::vector<NavigationElement*> elements_;
};

}  // namespace kits
