// The visible jet of a brush: a line from the brush to where its ray ends this frame, on
// a LineRenderer beside it, drawn only while the brush's object is active.
#pragma once

#include "engine/core/component.h"

namespace kits {

class BrushLine : public engine::Component {
  GS_COMPONENT(BrushLine)

 public:
  // The jet is never drawn longer than this, even when its ray reaches further.
  float maxLength = 12;
  // Points along the line; the middle ones sag a little, as falling water does.
  int points = 6;
  float sag = 0.15f;

  void LateUpdate() override;
};

}  // namespace kits
