// Buying the dust bin on the computer: the first step of the task chain.
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/shop/basket_manager.h"
#include "game/shop/shop_links.h"

namespace K = PrefConstaint;

void BasketManager::BasketOrder() {
  if (engine::Prefs::GetInt(K::Basket_Order) != 0) {
    ShopLinks::Warn("Already Purchased", true);
  } else {
    ShopLinks::TaskCompleteImgshow();
    engine::Prefs::SetInt(K::Basket_Order, 1);
    ShopLinks::UpdateTask();
    ShopLinks::AddInt(K::Total_Coins, -kPrice);
    StationStats::Spent(CoinSpend::Equipment, kPrice);
    ShopLinks::HideOrderHighlight(0);
  }
  ShopLinks::ComputerClick();
}
