// The door's swing is a local rotation tween.
#include "game/wash/door_open.h"

#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "kits/tween/tween.h"

GS_METHODS(DoorOpen, {"DoorOpens", &DoorOpen::DoorOpens})

void DoorOpen::Awake() { instance_field::LastOneWins(Instance, this); }

void DoorOpen::Start() {
  if (engine::Prefs::GetInt(PrefConstaint::WaterModeUnlock) == 1)
    tween::RotateLocal(&gameObject(), Rot, kAlreadyOpenSeconds);
}

void DoorOpen::DoorOpens() { tween::RotateLocal(&gameObject(), Rot, kOpenSeconds); }
