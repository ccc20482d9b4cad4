// The on-screen joystick: a base that takes the touch and a knob that follows the finger
// inside it. Its value is the knob's offset from the base's centre, -1..1 each way.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace kits {

class TouchJoystick : public engine::ui::Selectable {
  GS_COMPONENT(TouchJoystick)
 public:
  engine::Handle<engine::ui::RectTransform> knob;
  // How far the knob travels from the centre, in the base's units; 0 means to the rim.
  float range = 0;

  // x right, y up (forward); no longer than 1. Zero while nobody holds it.
  engine::Vec2 value() const { return value_; }
  bool held() const { return held_; }

  void OnPointerDown(const engine::ui::PointerEvent& e) override;
  void OnDrag(const engine::ui::PointerEvent& e) override;
  void OnPointerUp(const engine::ui::PointerEvent& e) override;
  // A hidden joystick lets go, so that showing it again does not walk on by itself.
  void OnDisable() override;

 private:
  void follow(engine::Vec2 screen);
  void letGo();

  engine::Vec2 value_{};
  bool held_ = false;
};

}  // namespace kits
