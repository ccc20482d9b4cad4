// Drag deltas of the on-screen look area.
#include "kits/touch_controls/look_area.h"

namespace kits {

using engine::Vec2;
namespace ui = engine::ui;

// Adds up pointer movement between events until takeDrag hands it over and zeroes it, so several
// drags within one frame all count.
GS_NO_METHODS(TouchLookArea)

Vec2 TouchLookArea::takeDrag() {
  const Vec2 d = pending_;
  pending_ = {};
  return d;
}

void TouchLookArea::OnPointerDown(const ui::PointerEvent& e) {
  held_ = true;
  last_ = e.position;
}

void TouchLookArea::OnDrag(const ui::PointerEvent& e) {
  if (!held_) return;
  pending_ = pending_ + (e.position - last_);
  last_ = e.position;
}

void TouchLookArea::OnPointerUp(const ui::PointerEvent& e) {
  // Counts the last stretch, between the latest drag event and the release.
  if (held_) pending_ = pending_ + (e.position - last_);
  held_ = false;
}

void TouchLookArea::OnDisable() {
  held_ = false;
  pending_ = {};
}

}  // namespace kits
