// Orders on the computer behind the counter: walk there, look at it, open it, press the
// menu's buttons in turn, and close it.
#pragma once

#include <string>
#include <vector>

#include "app/autopilot/loop.h"

namespace app::autopilot {

// Empty when the station has no computer in sight. `menu` opens the order's panel, `order`
// is pressed there (the first of them on show), and the panel is closed if it stays open.
Plan computerOrder(const Sight& sight, const char* menu, std::vector<std::string> order = {},
                   const char* back = nullptr);
// The gas panel's quantities, largest first.
std::vector<std::string> gasQuantities();

}  // namespace app::autopilot
