// The fill on the image of this object.
#include "kits/mesh_paint/fill_display.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "kits/mesh_paint/change_counter.h"

namespace kits {

// Adds each frame's movement of the first live counter's ratio to the image's fill.
GS_NO_METHODS(PaintFillDisplay)

void PaintFillDisplay::Update() {
  auto* image = GetComponent<engine::ui::Image>();
  const ChangeCounter* counter = nullptr;
  for (const auto& c : counters)
    if (c) {
      counter = c.get();
      break;
    }
  if (!image || !counter) return;
  float value = counter->ratio();
  if (inverse) value = 1 - value;
  // A change of source or direction only records a new starting value, since the jump between two
  // unrelated values is not progress.
  if (counter != shownCounter_ || !shown_ || inverse != shownInverse_) {
    shownCounter_ = counter;
    shown_ = const_cast<ChangeCounter*>(counter);
    shownInverse_ = inverse;
    last_ = value;
    return;
  }
  if (value == last_) return;
  // With the fill at 0.5, a ratio going from 0.2 to 0.3 gives 0.6.
  image->fillAmount = std::clamp(std::clamp(image->fillAmount, 0.0f, 1.0f) + (value - last_), 0.0f, 1.0f);
  last_ = value;
}

}  // namespace kits
