// Carrying the basket, and handing the aim its look at the hand.
#include "game/shop/basket_manager.h"

#include "game/core/hud/station_links.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"

GS_METHODS(BasketManager, {"pickBasket", &BasketManager::pickBasket}, {"BasketOrder", &BasketManager::BasketOrder})

void BasketManager::Awake() {
  instance_field::LastOneWins(instance, this);
  engine::Handle<BasketManager> self(this);
  // The aim keeps these callbacks beyond this call, so they hold a handle rather than a bare
  // pointer: once the manager is gone, the basket reads as not carried and picking does nothing.
  StationLinks::aim().basketPick = [self] { return self && self->basketPick; };
  StationLinks::aim().pickBasket = [self] {
    if (self) self->pickBasket();
  };
}

void BasketManager::OnDestroy() {
  // An older copy must not clear callbacks that a newer manager has since installed.
  if (instance.get() != this) return;
  StationLinks::aim().basketPick = nullptr;
  StationLinks::aim().pickBasket = nullptr;
}

void BasketManager::pickBasket() {
  if (basketPick) {
    if (Basket) Basket->SetActive(false);
    basketPick = false;
  } else {
    if (Basket) Basket->SetActive(true);
    basketPick = true;
    Sfx::Play(&AudioClipsSource::BarCodePickclip);
  }
  // Runs after both branches, so putting the basket away also empties the hand of a bag or water
  // gun.
  if (StationLinks::TrashBagInHand()) StationLinks::DropTrashBag();
  if (StationLinks::WaterGunInHand()) StationLinks::PutWaterGunBack();
}
