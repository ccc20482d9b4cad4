// Finding what a play script names: objects by name, the player, a button, and the point of
// an object that a player would look at.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/ui/selectable.h"
#include "kits/touch_controls/first_person_controller.h"

namespace app::scene_objects {

// The live object with that name nearest to `near`: active ones first, inactive ones when
// no active one has the name; null when none has it.
engine::GameObject* findNamed(const engine::Runtime& rt, std::string_view name, engine::Vec3 near);
bool anyNamed(const engine::Runtime& rt, std::string_view name);

// The scene's first-person player, or null.
kits::FirstPersonController* player(const engine::Runtime& rt);

// The centre of the object's bounds: its own colliders and renderer; else those of its
// active children; else its position.
engine::Vec3 worldCentre(const engine::GameObject& go);

// How far `p` lies from the object's bounds (as for worldCentre), seen from above; 0 inside.
float flatDistanceTo(const engine::GameObject& go, engine::Vec3 p);

// A player's finger could reach it now: shown, on an overlay canvas and on top at its
// centre, where the pointer goes; locked (not interactable) or not.
bool touchableNow(engine::ui::Selectable& s);
// And it would take the press: touchable and interactable.
bool clickableNow(engine::ui::Selectable& s);

}  // namespace app::scene_objects
