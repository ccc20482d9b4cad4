// What the player remembers between looks: the last task prompt read (the line is cleared
// a few seconds after it shows), what was ordered and not yet delivered, and what the
// station has been seen to have.
#pragma once

#include <set>
#include <string>

namespace app::autopilot {

struct Memory {
  std::string task;          // the last "TASK : ..." prompt, until it is done
  bool dustBin = false;      // the basket button has been on show
  bool scanner = false;      // the scanner button has been on show
  bool gasOrdered = false;
  bool bagInHand = false;   // a truck is on its way or at the tank
  bool stationOpen = false;  // the pole was switched on
  double stockOrderedAt = -1e9, gasOrderedAt = -1e9;
  // Visits the player finished (cars filled or washed, customers scanned), by the visitor's
  // object, for the tally when the visitor leaves.
  std::set<const void*> served;
};

}  // namespace app::autopilot
