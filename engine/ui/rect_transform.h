// The rectangle of a widget inside its parent: anchors, pivot, size and position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

// The anchors are fractions of the parent's rectangle; sizeDelta is what the widget adds
// to the distance between them, so with both anchors at one point it is the size. The
// position lives in the object's Transform (local x, y), and so do the scale and the turn
// about z: tweens that move, scale or rotate a Transform move, scale or rotate a widget.
class RectTransform : public Component {
  GS_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The pivot's offset from the anchors' reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Anchors and pivot at one point of the parent (0..1 each way, y up), at `size`.
  void place(Vec2 anchor, Vec2 size, Vec2 position = {});
  // Fills the parent, inset by `margin` on every side.
  void stretch(float margin = 0);
};

}  // namespace engine::ui
