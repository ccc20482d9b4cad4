// Stands in for the features behind the station controller's start hooks (vending for now;
// the shop's spawner is real and counts its own starts): binds each name
// to a recorder (a binding of its own, replacing the feature's until the next scene binds
// again), so a test can check which starts the controller asked for, in order.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/hooks.h"

namespace HookRecord {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Clears the record and listens on the start hooks.
inline void Listen(std::initializer_list<const char*> names = {"GenetrateCustomer", "CheckVendingMachineUnlocking"}) {
  Calls().clear();
  for (const char* name : names) Hooks::Bind(name, [n = std::string(name)] { Calls().push_back(n); });
}

inline int Count(std::string_view name) {
  return static_cast<int>(std::count(Calls().begin(), Calls().end(), name));
}

}  // namespace HookRecord
