// One of the game's loops as the player plays it: it looks at what is on show and, when it
// has something to do, plans the moves for it. The autopilot asks its loops in order of
// urgency and plays the first plan it gets to its end before asking again.
#pragma once

#include <string>

#include "app/autopilot/sight.h"
#include "app/autopilot/steps.h"
#include "app/autopilot/tally.h"

namespace app::autopilot {

class Loop {
 public:
  virtual ~Loop() = default;
  // The source its earnings are booked under in the summary.
  virtual const char* name() const = 0;
  // The moves for what this loop sees to do now; empty when nothing.
  virtual Plan next(const Sight& sight, Tally& tally) = 0;
  // Plays with the water gun in hand, when the wash area's rails keep the player in it.
  virtual bool withWaterGun() const { return false; }
};

}  // namespace app::autopilot
