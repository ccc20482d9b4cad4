// The on-screen look area: an invisible surface that turns the view by how far a finger
// (or a mouse held down on it) drags across it.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/selectable.h"

namespace kits {

class TouchLookArea : public engine::ui::Selectable {
  GS_COMPONENT(TouchLookArea)
 public:
  // Screen pixels dragged since the last call (y down); the reader consumes them.
  engine::Vec2 takeDrag();
  bool held() const { return held_; }

  void OnPointerDown(const engine::ui::PointerEvent& e) override;
  void OnDrag(const engine::ui::PointerEvent& e) override;
  void OnPointerUp(const engine::ui::PointerEvent& e) override;
  void OnDisable() override;

 private:
  engine::Vec2 last_{};
  engine::Vec2 pending_{};
  bool held_ = false;
};

}  // namespace kits
