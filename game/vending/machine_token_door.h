// A machine's coin holder: the floating coin token that shows the coins waiting in the
// machine, and the collider the player aims at to collect them, switched on only while
// there is something to collect.
#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"

class MachineTokenDoor : public engine::Component {
  GS_COMPONENT(MachineTokenDoor)
 public:
  int Machine_No = 0;                      // the machine's index in the handler's list
  engine::Handle<engine::GameObject> Coin;  // the token; its child text shows the amount

  void Update() override;
  // Moves the machine's coins into the balance.
  void MachineDoorOpen();

 private:
  int waiting();
  void enableCollider(bool on);

  // The key of the machine's coins, built once per number; and the amount the token shows,
  // so that an idle frame writes (and allocates) nothing.
  std::string key_;
  int keyFor_ = -1;
  std::optional<int> shown_;
};
