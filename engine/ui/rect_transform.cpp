// RectTransform: position kept in the Transform so that movement tweens apply.
#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"

namespace engine::ui {

GS_NO_METHODS(RectTransform)

Vec2 RectTransform::anchoredPosition() const {
  Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  Vec3 old = transform().localPosition();
  // z is carried over, so moving a widget in its parent's plane keeps its depth.
  transform().setLocalPosition({p.x, p.y, old.z});
}

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
  // Sharing one point makes the widget line up with that point: anchor (1, 1) puts its top-right
  // corner on the parent's, and negative offsets move it inwards.
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  setAnchoredPosition(position);
}

void RectTransform::stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // A margin of 10 in a parent 200 wide gives 200 - 20 = 180, centred by the pivot.
  sizeDelta = {-2 * margin, -2 * margin};
  setAnchoredPosition({0, 0});
}

}  // namespace engine::ui
