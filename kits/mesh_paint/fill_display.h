// Shows a painted fraction on a filled image. The fill follows the counter's changes rather
// than being overwritten with it, so a bonus or a reset that someone else writes into the
// same image stays in place: every frame the fill moves by what the fraction moved since
// the last frame, and stays in 0..1. A new counter takes over from the fill as it stands.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kits {

class ChangeCounter;

class PaintFillDisplay : public engine::Component {
  GS_COMPONENT(PaintFillDisplay)

 public:
  // The first live counter is shown.
  std::vector<engine::Handle<ChangeCounter>> counters;
  // Shows what is left unpainted instead of what is painted.
  bool inverse = false;

  void Update() override;

 private:
  const ChangeCounter* shownCounter_ = nullptr;
  engine::Handle<ChangeCounter> shown_;
  bool shownInverse_ = false;
  float last_ = 0;
};

}  // namespace kits
