// Turning the tank's tap for the gas truck standing by it.
#include "engine/core/log.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/gas_station_manager.h"
#include "game/fuel/gas_truck_manager.h"
#include "game/core/hud/station_links.h"
#include "game/shop/computer_manager.h"
#include "kits/tween/tween.h"

void PlayerRaycastManager::RotateTap() {
  if (!Tap) return;
  Tap->transform().setRotation(engine::Quat::identity());
  // Hidden until the next truck arrives, so the tap cannot be opened twice.
  if (GasStationManager* gsm = GasStationManager::instance.get())
    if (gsm->TapCollider) gsm->TapCollider->SetActive(false);
  // A whole turn: the shortest way from 0 to -360 degrees would not move at all.
  tween::RotateLocal(Tap.get(), {0, -360, 0}, 2.0f, tween::RotateMode::Beyond360).setOnComplete([] {
    ComputerManager* computer = ComputerManager::insatnce.get();
    GasTruckManager* truck =
        computer && computer->GasTruck ? computer->GasTruck->GetComponent<GasTruckManager>() : nullptr;
    if (!truck) {
      engine::Log::Warning("The tap was turned with no gas truck at the tank");
      return;
    }
    truck->StartFilling();
  });
  Sfx::Play(&AudioClipsSource::TapOpen);
  StationLinks::HidePath();
}
