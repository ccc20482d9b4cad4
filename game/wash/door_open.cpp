// The door's swing is a local rotation tween.
#include "game/wash/door_open.h"

#include "engine/nav/nav_mesh_world.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "kits/tween/tween.h"

GS_METHODS(DoorOpen, {"DoorOpens", &DoorOpen::DoorOpens})

void DoorOpen::Awake() { instance_field::LastOneWins(Instance, this); }

namespace {
// The walkable ground follows the door: shut, the entrance is closed to walkers; open, the
// leaf lies against its wall.
void swing(engine::GameObject& door, engine::Vec3 rot, float seconds) {
  tween::RotateLocal(&door, rot, seconds).setOnComplete([] {
    if (engine::Runtime::exists()) engine::Runtime::current().service<engine::NavMeshWorld>().build();
  });
}
}  // namespace

void DoorOpen::Start() {
  if (engine::Prefs::GetInt(PrefConstaint::WaterModeUnlock) == 1) swing(gameObject(), Rot, kAlreadyOpenSeconds);
}

void DoorOpen::DoorOpens() { swing(gameObject(), Rot, kOpenSeconds); }
