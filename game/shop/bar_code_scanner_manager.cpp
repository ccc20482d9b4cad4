// The scanner's instance field, its method table and its purchase.
#include "game/shop/bar_code_scanner_manager.h"

#include "engine/store/prefs.h"
#include "game/core/hud/station_links.h"
#include "game/core/station_stats.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/shop/shop_links.h"

namespace K = PrefConstaint;

GS_METHODS(BarCodeScannerManager, {"BarCode", &BarCodeScannerManager::BarCode},
           {"BarcodescannerFun", &BarCodeScannerManager::BarcodescannerFun})

void BarCodeScannerManager::Awake() {
  instance_field::LastOneWins(instance, this);
  ShopLinks::BindScanner(this);
}

void BarCodeScannerManager::OnDestroy() {
  // A newer scanner may have taken over the instance and the binding. Only the current one
  // unbinds, so destroying an older copy leaves the newer scanner's link in place.
  if (instance.get() == this) ShopLinks::BindScanner(nullptr);
}

void BarCodeScannerManager::BarcodescannerFun() {
  // barcodepick decides which way the toggle goes, and the two objects are switched as opposites,
  // so the scanner shows in one place at a time. Either object may be unset without stopping the
  // toggle.
  if (barcodepick) {
    if (ShopBarCode) ShopBarCode->SetActive(true);
    if (HandBarCode) HandBarCode->SetActive(false);
    barcodepick = false;
  } else {
    if (ShopBarCode) ShopBarCode->SetActive(false);
    if (HandBarCode) HandBarCode->SetActive(true);
    barcodepick = true;
    ShopLinks::StopScannerButtonPulse();
  }
  Sfx::Play(&AudioClipsSource::BarCodePickclip);
  ShopLinks::DropCarriedBag();
}

void BarCodeScannerManager::BarCode() {
  if (engine::Prefs::GetInt(K::BarCodeScanner_Order) != 0) {
    ShopLinks::Warn("Already Purchased", true);
  } else {
    ShopLinks::TaskCompleteImgshow();
    // The order and task flags are both written before UpdateTask runs, so anything it reads from
    // the store already counts this purchase.
    engine::Prefs::SetInt(K::BarCodeScanner_Order, 1);
    if (ShopBarCode) ShopBarCode->SetActive(true);
    if (engine::GameObject* button = StationLinks::BarCodeScannerBtn()) button->SetActive(true);
    engine::Prefs::SetInt(K::Second_Task_Done, 1);
    ShopLinks::UpdateTask();
    ShopLinks::AddInt(K::Total_Coins, -kPrice);
    StationStats::Spent(CoinSpend::Equipment, kPrice);
    ShopLinks::HideOrderHighlight(1);
  }
  // Outside the branches, so a refused repeat order gets the click as well.
  ShopLinks::ComputerClick();
}
