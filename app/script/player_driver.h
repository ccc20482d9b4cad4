// Walks the first-person player for scripted play the way a person at the controls would:
// along the navigation mesh's path, turning toward each corner at a human rate, at the
// controller's walking speed, with the character body's collisions.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "kits/touch_controls/first_person_controller.h"

namespace app {

class PlayerDriver {
 public:
  static constexpr float kTurnDegreesPerSecond = 240.0f;
  // Close enough to the goal: stop here. Within kNearEnough of it, a walk that makes no
  // more headway (someone standing on the spot) counts as arrived as well.
  static constexpr float kArriveDistance = 0.15f;
  static constexpr float kNearEnough = 0.5f;
  static constexpr float kCornerReach = 0.1f;
  // Seconds without headway before the route is planned again from where the player is;
  // after kMaxReplans of those the walk gives up.
  static constexpr float kStallSeconds = 1.5f;
  static constexpr int kMaxReplans = 3;

  enum class Walk { Walking, Arrived, GaveUp };

  // Plans from where the player stands to `goal`. A goal off the mesh becomes the nearest
  // point the player can reach; with no mesh at all the walk is a straight line.
  void start(kits::FirstPersonController& player, engine::Vec3 goal);
  // One frame, before the controller's Update: `dt` is this frame's game time, `clockDelta`
  // the script clock's step (real time while the game is paused), for the give-up timers.
  Walk step(float dt, double clockDelta);
  // Lets go of the stick.
  void stop();

  // Where the walk ends: the last corner of the route.
  engine::Vec3 destination() const { return corners_.empty() ? goal_ : corners_.back(); }
  const std::vector<engine::Vec3>& route() const { return corners_; }

 private:
  void plan(engine::Vec3 from);

  engine::Handle<kits::FirstPersonController> player_;
  engine::Vec3 goal_{};
  std::vector<engine::Vec3> corners_;
  size_t corner_ = 0;
  double elapsed_ = 0;
  double limit_ = 0;
  double sinceHeadway_ = 0;
  float bestRemaining_ = 0;
  int replans_ = 0;
};

}  // namespace app
