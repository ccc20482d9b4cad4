// The player's loops, each a small part of the player model.
#pragma once

#include <memory>
#include <vector>

#include "app/autopilot/loop.h"
#include "app/autopilot/memory.h"

namespace app::autopilot {

// Splash, consent, menu offers, Play, the mode selection's Next: whatever leads to the station.
std::unique_ptr<Loop> frontEndLoop();
// Pop-ups in the station that wait for a tap before play goes on.
std::unique_ptr<Loop> popUpLoop();
// One of those pop-ups is up now, over whatever else was on show.
bool popUpShown(const Sight& sight);
// The task chain's orders on the computer, the gas truck's tap and the pole.
std::unique_ptr<Loop> taskChainLoop(Memory& memory);
// A car at the pump: pipe, tank, fill.
std::unique_ptr<Loop> fuelLoop(Memory& memory);
// Trash into the basket, the bag into the bin.
std::unique_ptr<Loop> trashLoop(Memory& memory);
// A customer at the counter: serve and scan.
std::unique_ptr<Loop> shopLoop(Memory& memory);
// Stock and gas ordered when the gauges run low.
std::unique_ptr<Loop> restockLoop(Memory& memory);
// A wash car washed with the water gun; the gun put back when nothing is left to wash.
std::unique_ptr<Loop> washLoop(Memory& memory);
// The car wash bought on its unlock pad when the level and the coins allow.
std::unique_ptr<Loop> washUnlockLoop(Memory& memory);
// Vending machines bought when affordable, their coins collected.
std::unique_ptr<Loop> vendingLoop(Memory& memory);

}  // namespace app::autopilot
