// One machine of the vending row as the scene sets it up, and one spot at it. A machine's
// number is its index in the handler's list; its saved keys use that number.
#pragma once

#include <vector>

#include "engine/core/engine.h"

struct VendingMachineTransform {
  engine::Handle<engine::Transform> Pos;  // where a customer stands
  bool IsOccupied = false;                // a customer has been sent here
};

struct VendingMachine {
  bool Locked = true;  // not (yet) in service
  int Price = 0;       // in coins
  engine::Handle<engine::GameObject> UnlockedPoint;        // the for-sale spot, while locked
  engine::Handle<engine::GameObject> VendingMachineModel;  // the machine; customers face it
  // Entry 0 is the purchasing spot in front of the machine, the others are waiting spots.
  std::vector<VendingMachineTransform> VendingMachinePoints;
};
