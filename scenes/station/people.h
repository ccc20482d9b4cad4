// The station's pedestrians (shop and vending customers): a low-poly figure with legs and
// arms, and its clips: standing still, and walking with the "Walk" flag up.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"

namespace scenes::station {

struct PersonLook {
  engine::Color shirt;
  engine::Color trousers;
  engine::Color skin;
};

// The figure under `root`, feet at its origin, facing +z; the parts the clips move are
// named "LegL", "LegR", "ArmL" and "ArmR".
void personFigure(engine::Transform& root, const PersonLook& look);
std::shared_ptr<const engine::AnimatorController> personClips();

}  // namespace scenes::station
