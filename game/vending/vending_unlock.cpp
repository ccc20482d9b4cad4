// Buying vending machines: the bought state applied to every machine, the offer panel the
// for-sale spot opens, and the purchase through its button.
#include <string>

#include "engine/store/prefs.h"
#include "engine/ui/graphic.h"
#include "game/core/hud/station_links.h"
#include "game/core/station_stats.h"
#include "game/core/pref_constaint.h"
#include "game/vending/vending_machine_handler.h"
#include "engine/core/saturate.h"

using engine::Prefs;
using engine::SetActive;
namespace K = PrefConstaint;

// A machine the scene marks unlocked is always in service and needs no key.
void VendingMachineHandler::CheckVendingMachineUnlocking() {
  for (size_t i = 0; i < VendingMachineInfo.size(); ++i) {
    VendingMachine& m = VendingMachineInfo[i];
    // Only a machine still locked looks at its saved key. With key 2 set to 1, machine 2 goes into
    // service here, and later calls take the last branch, which just sets the same objects again.
    if (m.Locked && Prefs::GetInt(K::Key(K::VendineMachineUnlock, static_cast<int>(i))) == 1) {
      m.Locked = false;
      SetActive(m.UnlockedPoint, false);
      SetActive(m.VendingMachineModel, true);
    } else if (m.Locked) {
      SetActive(m.UnlockedPoint, true);
    } else {
      SetActive(m.UnlockedPoint, false);
      SetActive(m.VendingMachineModel, true);
    }
  }
}

void VendingMachineHandler::ShowUnlockPannel(int VendingIndex) {
  if (VendingIndex < 0 || VendingIndex >= static_cast<int>(VendingMachineInfo.size())) return;
  // Remembered because the purchase takes no index: UnlockVendingMachine charges for the machine
  // offered last.
  MachineIndex = VendingIndex;
  if (UnlockBtn)
    if (auto* label = UnlockBtn->gameObject().GetComponentInChildren<engine::ui::Text>(true))
      label->text = std::to_string(VendingMachineInfo[static_cast<size_t>(VendingIndex)].Price);
  SetActive(UnlockPannel, true);
}

void VendingMachineHandler::CloseUnlockPannel() { SetActive(UnlockPannel, false); }

void VendingMachineHandler::UnlockVendingMachine() {
  if (MachineIndex < 0 || MachineIndex >= static_cast<int>(VendingMachineInfo.size())) return;
  const int price = VendingMachineInfo[static_cast<size_t>(MachineIndex)].Price;
  // A balance equal to the price is enough; a smaller one leaves the panel open and saves nothing.
  if (Prefs::GetInt(K::Total_Coins) < price) {
    StationLinks::Warn("Not Enough Coins", true);
    return;
  }
  // Must come before CheckVendingMachineUnlocking below, which reads this key to clear Locked.
  Prefs::SetInt(K::Key(K::VendineMachineUnlock, MachineIndex), 1);
  // The price is widened to 64 bits before the minus, so negating it cannot overflow; 120 coins
  // less a price of 50 leaves 70.
  Prefs::SetInt(K::Total_Coins, engine::addSaturated(Prefs::GetInt(K::Total_Coins), -std::int64_t(price)));
  StationStats::Spent(CoinSpend::Machines, price);
  CheckVendingMachineUnlocking();
  // Has to follow the unlocking: once its own checks pass, it recounts Limit from unlocked
  // machines, so a new one with 4 spots allows 4 more customers.
  GenetrateCustomer();
  CloseUnlockPannel();
}
