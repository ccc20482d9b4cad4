// The coin token of a machine and the collection of its coins.
#include "game/vending/machine_token_door.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/store/prefs.h"
#include "engine/ui/graphic.h"
#include "game/core/hud/station_links.h"
#include "game/core/station_stats.h"
#include "game/core/pref_constaint.h"
#include "game/frontend/sound/sound_manager.h"
#include "engine/core/saturate.h"

using engine::Prefs;
namespace K = PrefConstaint;

// Shows a machine's saved coins on its token each frame and moves them into the balance when
// collected. The saved count is the shared state: vending customers add to it, and MachineDoorOpen
// empties it.
GS_METHODS(MachineTokenDoor, {"MachineDoorOpen", &MachineTokenDoor::MachineDoorOpen})

int MachineTokenDoor::waiting() {
  // keyFor_ starts at -1, so the first call builds the key even for machine 0.
  if (keyFor_ != Machine_No) {
    key_ = K::Key(K::VendineMachine, Machine_No);
    keyFor_ = Machine_No;
  }
  return Prefs::GetInt(key_);
}

void MachineTokenDoor::enableCollider(bool on) {
  if (auto* c = GetComponent<engine::Collider>()) c->setEnabled(on);
}

void MachineTokenDoor::Update() {
  const int n = waiting();
  if (Coin) {
    Coin->SetActive(n > 0);
    // shown_ starts empty, so a first count of 0 is written too; it changes only once a label was
    // found, so a missing label is tried again.
    if (shown_ != n)
      if (auto* label = Coin->GetComponentInChildren<engine::ui::Text>(true)) {
        label->text = std::to_string(n);
        shown_ = n;
      }
  }
  // The collect button is offered only while there is something to collect.
  enableCollider(n > 0);
}

void MachineTokenDoor::MachineDoorOpen() {
  enableCollider(false);
  // waiting() also makes sure key_ is built before it is used to clear the count below.
  const int n = waiting();
  Prefs::SetInt(K::Total_Coins, engine::addSaturated(Prefs::GetInt(K::Total_Coins), n));
  StationStats::Earned(CoinSource::Vending, n);
  Prefs::SetInt(key_, 0);
  // The first collection ever ends the guide path that VendingCustomer shows while this flag is 0.
  if (Prefs::GetInt(K::FirstTimeVendineMachine) == 0) {
    Prefs::SetInt(K::FirstTimeVendineMachine, 1);
    StationLinks::HidePath();
  }
  Sfx::Play(&AudioClipsSource::LevelSuccessClip);
}
