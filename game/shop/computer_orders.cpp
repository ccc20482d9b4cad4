// The stock and gas orders, and the booking of a delivered gas order.
#include <string>

#include "engine/store/prefs.h"
#include "game/core/hud/station_links.h"
#include "game/core/station_stats.h"
#include "game/core/pref_constaint.h"
#include "game/shop/computer_manager.h"
#include "game/shop/shop_links.h"
#include <cstdint>

using namespace engine;
namespace K = PrefConstaint;

void ComputerManager::stockOrder() {
  if (Prefs::GetInt(K::third_Task_Done) == 0) {
    // The task chain's step: the first stock is set, whatever the key held.
    ShopLinks::TaskCompleteImgshow();
    Prefs::SetInt(K::Shop_stock, kStockUnits);
    Prefs::SetInt(K::third_Task_Done, 1);
    ShopLinks::AddInt(K::Total_Coins, -kStockPrice);
    StationStats::Spent(CoinSpend::Stock, kStockPrice);
    ShopLinks::ActiveItems();
    ShopLinks::UpdateTask();
    ShopLinks::AddInt(K::Current_Shop_Stock, 1);
    ShopLinks::AddInt(K::Rp, kStockReputation);
    ShopLinks::HideOrderHighlight(2);
  } else if (Prefs::GetInt(K::Shop_stock) > kStockRefuseAbove) {
    ShopLinks::Warn("Your Stock Is Already Full", false);
  } else if (Prefs::GetInt(K::Total_Coins) >= kStockPrice) {
    ShopLinks::Warn("Stock Is Purchase Succesfully", false);
    ShopLinks::AddInt(K::Shop_stock, kStockUnits);
    ShopLinks::AddInt(K::Total_Coins, -kStockPrice);
    StationStats::Spent(CoinSpend::Stock, kStockPrice);
    ShopLinks::ActiveItems();
    ShopLinks::AddInt(K::Current_Shop_Stock, 1);
    ShopLinks::AddInt(K::Rp, kStockReputation);
  } else {
    ShopLinks::Warn("Not Enough Coins", true);
  }
  ShopLinks::ComputerClick();
}

void ComputerManager::orderPetrol(int Qunaitity) {
  PetrolQuanitity = Qunaitity;
  // Coins are tested first: with neither enough coins nor room, the coins are the message.
  if (Prefs::GetInt(K::Total_Coins) < kCoinsPerKg * Qunaitity) {
    ShopLinks::Warn("Not Enough Coins", true);
    ShopLinks::ComputerClick();
    return;
  }
  if (std::int64_t(PetrolQuanitity) + Prefs::GetInt(K::Petrol_Quantity) > kTankCapacity) {
    ShopLinks::Warn("Not Enough Capicty", true);
    ShopLinks::ComputerClick();
    return;
  }
  ShopLinks::HidePath();
  if (PetrolPannel) PetrolPannel->SetActive(false);
  ShopLinks::Warn("Gas Truck Is Arrive in 30 to 50 sec", true);
  if (petrolPannelButton) petrolPannelButton->interactable = false;
  gasOrdered_ = true;
  if (Truck) {
    const Vec3 at = TruckSpawnpos ? TruckSpawnpos->position() : Vec3{};
    const Quat rot = TruckSpawnpos ? TruckSpawnpos->rotation() : Quat::identity();
    GasTruck = Instantiate(Truck, at, rot);
  }
  if (GasTruck && PetrolTank)
    TotalDistance = Distance(GasTruck->transform().position(), PetrolTank->transform().position());
  ShopLinks::HideOrderHighlight(3);
  showDistance = true;
  ShopLinks::ComputerClick();
}

void ComputerManager::PetrolOrderComplete() {
  if (petrolPannelButton) petrolPannelButton->interactable = true;
  gasOrdered_ = false;
  const int allTask = Prefs::GetInt(K::All_task_done);
  ShopLinks::AddInt(K::Petrol_Quantity, PetrolQuanitity);
  // No balance test: the HUD sets a negative balance back to 0.
  ShopLinks::AddInt(K::Total_Coins, -kCoinsPerKg * PetrolQuanitity);
  StationStats::Spent(CoinSpend::Gas, kCoinsPerKg * PetrolQuanitity);
  if (allTask == 0) {
    Prefs::SetInt(K::All_task_done, 1);
    if (GameObject* unlock = ShopLinks::UnlockTrigeer()) unlock->SetActive(true);
    GameObject* poleHandle = StationLinks::PoleHandle();
    ShopLinks::ShowPath(poleHandle);
    ShopLinks::SetTaskText(std::string(StationLinks::kTaskPrefix) + "Turn On GasStation Pole");
    if (poleHandle && poleHandle->transform().childCount() > 0)
      poleHandle->transform().GetChild(0)->gameObject().SetActive(true);
    ShopLinks::UpdateTask();
    ShopLinks::TaskCompleteImgshow();
    for (int i = 0; i < ShopLinks::OrderButtonCount(); ++i) ShopLinks::SetOrderClickable(i, true);
  }
  ShopLinks::AddInt(K::Rp, kDeliveryReputation);
}

void ComputerManager::OrderLocked(int index) {
  // Not cleared by the HUD's timer, which would clear the task line with it: the task line
  // is what the player should read next. Closing the computer clears it.
  constexpr int kDustBin = 0, kScanner = 1, kGas = 3;
  if (index == kGas && gasOrdered_)
    ShopLinks::Warn("Gas Truck Already Ordered", false);
  else if ((index == kDustBin && Prefs::GetInt(K::Basket_Order) != 0) ||
           (index == kScanner && Prefs::GetInt(K::BarCodeScanner_Order) != 0))
    ShopLinks::Warn("Already Purchased", false);
  else
    ShopLinks::Warn("Finish Your Current Task First", false);
  ShopLinks::ComputerClick();
}
