// Putting the water gun back on its tank: the wash area's bounds and controls go, the HUD's
// touch controls, trash gauge and navigation come back.
#include "game/core/hud/uihandler.h"
#include "game/core/station/player_raycast_manager.h"

void PlayerRaycastManager::WaterGunBackClick() {
  auto show = [](const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
  };
  show(CarWashBoundry, false);
  WaterGunPick = false;
  show(WaterGunTanki, true);
  UIHANDLER::ShowTouchControls(true);
  show(WashCanvas, false);
  show(waterGun, false);
  if (UIHANDLER* ui = UIHANDLER::instance.get())
    if (ui->trashImg)
      if (engine::Transform* gauge = ui->trashImg->transform().parent()) gauge->gameObject().SetActive(true);
  UIHANDLER::EnableNavigationCanvas(true);
}
