// What the run achieved, from what the player sees: coins earned per source (the loop
// being played when the counter went up), cars and customers served and lost, the level.
#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace app::autopilot {

struct Tally {
  std::map<std::string, long long> earned;  // by source
  long long spent = 0;
  int carsServed = 0, carsLost = 0;
  int customersServed = 0, customersLost = 0;
  int washesDone = 0, washesLost = 0;
  int vendingBought = 0, vendingCollections = 0;
  int vendingPurchases = 0;  // vending customers seen paying into a machine
  int levelReached = 0;
  bool stationOpen = false;
  bool washBought = false;
  long long invariantsChecked = 0;
  int invariantsBroken = 0;
  int plansFailed = 0;
  std::map<std::string, int> givenUpAt;  // "loop: step" -> plans given up there

  std::string summary(double gameSeconds) const;
};

}  // namespace app::autopilot
