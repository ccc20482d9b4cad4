// Stacks a widget's shown children in a column from its bottom edge up, in child order,
// a gap between them; hidden children take no room. Laid out after every Update, so what
// a frame showed is in place before it is drawn or touched.
#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class StackLayout : public Component {
  GS_COMPONENT(StackLayout)
 public:
  float spacing = 8;

  void LateUpdate() override { arrange(); }
  void arrange();
};

}  // namespace engine::ui
