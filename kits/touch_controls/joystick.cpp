// The on-screen joystick following a held pointer.
#include "kits/touch_controls/joystick.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "kits/touch_controls/controls.h"

namespace kits {

using engine::Vec2;
namespace ui = engine::ui;

// Turns a held pointer's screen position into a stick value and moves the knob to match. A press
// starts the hold and drags update it through follow; release and disabling both end in letGo,
// which zeroes value and knob.
GS_NO_METHODS(TouchJoystick)

void TouchJoystick::OnPointerDown(const ui::PointerEvent& e) {
  held_ = true;
  follow(e.position);
}

void TouchJoystick::OnDrag(const ui::PointerEvent& e) {
  if (held_) follow(e.position);
}

void TouchJoystick::OnPointerUp(const ui::PointerEvent&) { letGo(); }

void TouchJoystick::OnDisable() { letGo(); }

void TouchJoystick::follow(Vec2 screen) {
  ui::Placement p;
  Vec2 local;
  if (!ui::PlacementOf(gameObject(), p) || !ui::ScreenToLocal(gameObject(), screen, local)) return;
  const float reach = range > 0 ? range : 0.5f * std::min(p.local.w, p.local.h);
  if (reach <= 0) return;
  // With a reach of 80, a pointer 120 units right of the centre gives (1, 0).
  value_ = clampLength((local - p.local.center()) * (1.0f / reach), 1.0f);
  if (auto* k = knob.get()) k->setAnchoredPosition(value_ * reach);
}

void TouchJoystick::letGo() {
  held_ = false;
  value_ = {};
  if (auto* k = knob.get()) k->setAnchoredPosition({});
}

}  // namespace kits
