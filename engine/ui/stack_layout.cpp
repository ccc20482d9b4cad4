// The column: each shown child is anchored at the bottom centre and lifted past the ones
// below it.
#include "engine/ui/stack_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

GS_NO_METHODS(StackLayout)

void StackLayout::arrange() {
  float y = 0;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect || !go.activeSelf()) continue;
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->setAnchoredPosition({0, y + rect->sizeDelta.y * rect->pivot.y});
    y += rect->sizeDelta.y + spacing;
  }
}

}  // namespace engine::ui
