// The hand actions at the shop counter: serving the customer at the head of the queue (or
// offering a rewarded video when the shop is out of stock) and scanning its goods. The
// station sits above the shop, so these call its managers directly.
#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/core/pref_constaint.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/shop/customer_handler.h"
#include "game/shop/shop_item_buying_manager.h"
#include "game/shop/shop_links.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

using engine::GameObject;
using engine::Handle;
using engine::Prefs;
using engine::SetActive;
namespace K = PrefConstaint;

namespace {

constexpr int kRewardRoute = 4;
constexpr int kRewardStock = 2;
constexpr float kScanSeconds = 0.5f;

void hideWaitingMarker() {
  if (GameObject* marker = ShopLinks::CustomerWaitingImg()) marker->SetActive(false);
}

CustomerHandler* dealOf(const Handle<GameObject>& customer) {
  return customer ? customer->GetComponent<CustomerHandler>() : nullptr;
}

}  // namespace

void PlayerRaycastManager::bindShopReward() { RewardRoutes::Bind(kRewardRoute, this, "Reward"); }

void PlayerRaycastManager::CustomerInterction() {
  CustomerHandler* c = dealOf(Customer);
  if (!c || c->DealStart) return;
  if (Prefs::GetInt(K::Shop_stock) <= 0) {
    setTaskLine("Shop Items Are Out Of Stock.Order Them From Computer");
    SetActive(RewardVideoPannel, true);
    AdFacade().ShowBigBannerAd();
    return;
  }
  SetActive(c->TimerImage, false);
  if (c->FillImage) c->FillImage->gameObject().SetActive(false);
  c->DealStart = true;
  ShopLinks::StartScannerButtonPulse();
  setTaskLine("Open BarCode Scanner And Scan Items");
  if (ShopItemBuyingManager* sale = ShopItemBuyingManager::insatnace.get()) sale->ShowItems();
  c->StopAllCoroutines();
  hideWaitingMarker();
}

void PlayerRaycastManager::WatchAd() {
  AdFacade().adId = kRewardRoute;
  AdFacade().ShowRewardedVideoMediation();
}

void PlayerRaycastManager::Reward() {
  Prefs::SetInt(K::Shop_stock, engine::addSaturated(Prefs::GetInt(K::Shop_stock), kRewardStock));
  ShopLinks::ActiveItems();
  setTaskLine("Interacte With Customer");
  SetActive(RewardVideoPannel, false);
  AdFacade().HideBigBannerAd();
}

void PlayerRaycastManager::NoThanks() {
  CustomerHandler* c = dealOf(Customer);
  if (c) SetActive(c->TimerImage, false);
  SetActive(RewardVideoPannel, false);
  if (c) c->DealDone = true;
  hideWaitingMarker();
  AdFacade().HideBigBannerAd();
}

void PlayerRaycastManager::ScanItem() {
  // One scan at a time, and only of a good still on the counter: a second press during the
  // beep would count the same good twice and the sale could never add up.
  if (Scaing || !ShopItem || !ShopItem->activeInHierarchy()) return;
  Scaing = true;
  setCrossHair(kGreen);
  Sfx::Play(&AudioClipsSource::ScanClip);
  Handle<GameObject> item = ShopItem;
  Handle<PlayerRaycastManager> self(this);
  auto scan = CrossHair ? tween::RotateLocal(&CrossHair->gameObject(), {0, 0, 0}, kScanSeconds)
                        : tween::Value(&gameObject(), 0, 1, kScanSeconds, [](float) {});
  scan.setOnComplete([self, item] {
    if (item) item->SetActive(false);
    if (ShopItemBuyingManager* sale = ShopItemBuyingManager::insatnace.get()) ++sale->itemsscan;
    if (!self) return;
    self->setCrossHair(kRed);
    self->Scaing = false;
  });
}
