// The kit's panel: the on-screen joystick and look area, shown and hidden as one. While it
// is hidden the first-person controller neither walks nor looks, whatever the device.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "kits/touch_controls/joystick.h"
#include "kits/touch_controls/look_area.h"

namespace kits {

class TouchControlsPanel : public engine::Component {
  GS_COMPONENT(TouchControlsPanel)
 public:
  engine::Handle<TouchJoystick> joystick;
  engine::Handle<TouchLookArea> lookArea;

  // Shown means active in the hierarchy: the game shows and hides the panel's object.
  bool shown() const { return gameObject().activeInHierarchy(); }
  void Show();
  void Hide();

  // Builds a panel filling `parent` (a canvas or a widget that fills one): the look area
  // over the whole of it, the joystick at the bottom left above it. Widgets added to the
  // same parent after the panel lie on top of both.
  static TouchControlsPanel* Build(engine::Transform& parent, std::string name = "TouchControlsPanel");
};

}  // namespace kits
