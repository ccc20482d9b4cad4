// Taking the water gun from its tank into the player's hand (its return is beside it, in
// water_gun_back.cpp). While it is held the wash's controls and the boundary of the wash
// area are up, and the trash gauge and the navigation canvas are away.
#include "game/core/hud/uihandler.h"
#include "game/core/station/player_raycast_manager.h"

using engine::SetActive;

namespace {

void hideTrashGauge() {
  UIHANDLER* ui = UIHANDLER::instance.get();
  if (!ui || !ui->trashImg) return;
  if (engine::Transform* gauge = ui->trashImg->transform().parent()) gauge->gameObject().SetActive(false);
}

}  // namespace

void PlayerRaycastManager::waterGunBtnClick() {
  if (WaterGunPick) {
    WaterGunBackClick();
    return;
  }
  // The basket goes away while the gun does not count as held yet, so it leaves the gun alone.
  if (links.basketPick && links.basketPick() && links.pickBasket) links.pickBasket();
  SetActive(CarWashBoundry, true);
  WaterGunPick = true;
  SetActive(WaterGunTanki, false);
  UIHANDLER::EnableNavigationCanvas(false);
  SetActive(WashCanvas, true);
  hideTrashGauge();
  SetActive(waterGun, true);
}
