// The no-connection panel: it exists exactly while the computer reports no network
// reachability (and the check is on), one at most. Only reachability is read; no request
// is made. The panel's own button lets a desktop player carry on offline: it switches the
// check off for the rest of the scene.
#pragma once

#include "engine/core/engine.h"

class ConnectivityCheck : public engine::Component {
  GS_COMPONENT(ConnectivityCheck)
 public:
  engine::ObjectTemplate connectionpannel;
  engine::Handle<engine::GameObject> pannel;
  bool Check_Internet = true;
  bool PannelShown = false;

  void Update() override;
  // The panel's "play offline" button.
  void PlayOffline();
};
