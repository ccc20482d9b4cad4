// The connectivity panel, every frame.
#include "game/ads/connectivity_check.h"

#include "kits/device/reachability.h"

// Compares reachability with PannelShown each frame, so the panel is created or destroyed only
// when the two disagree.
GS_METHODS(ConnectivityCheck, {"PlayOffline", &ConnectivityCheck::PlayOffline})

void ConnectivityCheck::Update() {
  if (!Check_Internet) return;
  bool reachable = device::Reachability::internetReachability() != device::NetworkReachability::NotReachable;
  if (reachable && PannelShown) {
    if (pannel) engine::Destroy(pannel.get());
    pannel = nullptr;
    PannelShown = false;
  } else if (!reachable && !PannelShown) {
    if (connectionpannel) pannel = engine::Instantiate(connectionpannel, engine::Vec3{});
    // Set even without a template, so a missing panel is not retried each frame.
    PannelShown = true;
  }
}

void ConnectivityCheck::PlayOffline() {
  // Update returns early from now on.
  Check_Internet = false;
  if (pannel) engine::Destroy(pannel.get());
  pannel = nullptr;
  PannelShown = false;
}
