// The zone at scene start, the buy and the decline.
#include "game/wash/water_mode_unlock_handler.h"

#include "engine/store/prefs.h"
#include "game/core/hud/station_links.h"
#include "game/core/station_stats.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/wash/door_open.h"
#include "kits/tween/tween.h"

using namespace engine;
namespace K = PrefConstaint;

// Saves the purchase in WaterModeUnlock, the key Start reads to keep the zone hidden and DoorOpen
// reads to open its doors in later scenes. Awake lends the offer panel to the aim through a
// callback; from there Unlock charges, saves and opens the doors, while No only puts the panel
// away.
GS_METHODS(WaterModeUnlockHandler, {"Unlock", &WaterModeUnlockHandler::Unlock},
           {"No", &WaterModeUnlockHandler::No})

void WaterModeUnlockHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  // The aim shows the offer when the player walks into the zone.
  StationLinks::aim().UnLockPanne = []() -> GameObject* {
    return instance ? instance->UnLockPanne.get() : nullptr;
  };
}

void WaterModeUnlockHandler::OnDestroy() {
  // An older handler destroyed after a newer one took over instance must not unhook the newer
  // one's panel.
  if (instance.get() == this) StationLinks::aim().UnLockPanne = nullptr;
}

void WaterModeUnlockHandler::Start() {
  const bool offer = Prefs::GetInt(K::All_task_done) == 1 && Prefs::GetInt(K::WaterModeUnlock) == 0;
  if (UnlockTrigeer) UnlockTrigeer->SetActive(offer);
}

void WaterModeUnlockHandler::Unlock() {
  if (!UnlockWash) {
    // Both tests must pass and equality is enough: at a price of 500, 500 coins and level 10 buy,
    // while level 9 is turned away silently.
    if (Prefs::GetInt(K::Total_Coins) < UnlockPrice || Prefs::GetInt(K::Level) < kLevelNeeded) return;
    Prefs::SetInt(K::Total_Coins, Prefs::GetInt(K::Total_Coins) - UnlockPrice);
    StationStats::Spent(CoinSpend::Equipment, UnlockPrice);
  }
  if (UnlockTrigeer) UnlockTrigeer->SetActive(false);
  Prefs::SetInt(K::WaterModeUnlock, 1);
  if (UnLockPanne) UnLockPanne->SetActive(false);
  for (const Handle<GameObject>& door : doors)
    if (door)
      if (auto* d = door->GetComponent<DoorOpen>()) d->DoorOpens();
  GameObject* panel = CongrautalotioNpANNEL.get();
  if (!panel) return;
  panel->SetActive(true);
  Handle<GameObject> h(panel);
  // Pops up, holds a second, shrinks away.
  tween::Scale(panel, 1.0f, kPanelSeconds).setOnComplete([h] {
    if (!h) return;
    // Scaling from 1 to 1 changes nothing and serves as the hold. Each step tests the handle again
    // because the panel may be destroyed between tweens.
    tween::Scale(h.get(), 1.0f, 1.0f).setOnComplete([h] {
      if (!h) return;
      tween::Scale(h.get(), 0.0f, 1.0f).setOnComplete([h] {
        if (h) h->SetActive(false);
      });
    });
  });
}

void WaterModeUnlockHandler::No() {
  GameObject* panel = UnLockPanne.get();
  if (!panel) return;
  Handle<GameObject> h(panel);
  // Switched off only once the shrink ends, or it would vanish at once. Nothing is saved, so the
  // zone stays available.
  tween::Scale(panel, 0.0f, kPanelSeconds).setOnComplete([h] {
    if (h) h->SetActive(false);
  });
}
