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
  engine::Color hair{0.22f, 0.15f, 0.10f, 1};
  float height = 1.9f;  // metres, feet to the top of the head
  float girth = 0.46f;  // across the shoulders' torso
  bool female = false;  // a skirt over the hips and long hair
};

// The figure under `root`, feet at its origin, facing +z, in a child "Body" scaled to the
// look's height; the parts the clips move are "Body/LegL", "Body/LegR", "Body/ArmL" and
// "Body/ArmR".
void personFigure(engine::Transform& root, const PersonLook& look);
std::shared_ptr<const engine::AnimatorController> personClips();

}  // namespace scenes::station
