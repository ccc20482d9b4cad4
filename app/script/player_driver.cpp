// Route following for the scripted player: corners in turn, the stick pointed at the next
// one, the view turned after it, stopping on the goal instead of overshooting it.
#include "app/script/player_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/nav/nav_markers.h"
#include "engine/nav/nav_mesh_world.h"
#include "kits/touch_controls/look.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 flat(Vec3 v) { return {v.x, v.z}; }
float flatDistance(Vec3 a, Vec3 b) { return flat(a - b).length(); }

// Headway is counted in steps of this much, so that sliding along a wall in place does not
// look like progress.
constexpr float kHeadwayStep = 0.1f;

}  // namespace

void PlayerDriver::start(kits::FirstPersonController& player, Vec3 goal) {
  player_ = &player;
  goal_ = goal;
  replans_ = 0;
  elapsed_ = 0;
  plan(player.transform().position());
  float length = 0;
  Vec3 at = player.transform().position();
  for (Vec3 c : corners_) {
    length += flatDistance(at, c);
    at = c;
  }
  // Generous: three times the walking time, and ten seconds more for turning and jostling.
  const float speed = std::max(player.walkSpeed, 0.5f);
  limit_ = 10.0 + 3.0 * length / speed;
}

void PlayerDriver::plan(Vec3 from) {
  corners_.clear();
  corner_ = 0;
  engine::NavPath path;
  // A scene with no walkable ground marked has no mesh to ask (and asking logs an error).
  const bool mesh = engine::Runtime::current().findObjectOfType<engine::NavWalkable>() != nullptr;
  if (mesh && engine::NavMesh::CalculatePath(from, goal_, path) && !path.corners.empty()) {
    corners_ = path.corners;
    // The first corner is where the player stands.
    if (corners_.size() > 1) corner_ = 1;
  } else {
    corners_ = {Vec3{goal_.x, from.y, goal_.z}};
  }
  sinceHeadway_ = 0;
  bestRemaining_ = std::numeric_limits<float>::infinity();
}

void PlayerDriver::stop() {
  if (kits::FirstPersonController* p = player_.get()) p->setMoveInput({});
}

PlayerDriver::Walk PlayerDriver::step(float dt, double clockDelta) {
  kits::FirstPersonController* p = player_.get();
  if (!p || corners_.empty()) return Walk::GaveUp;
  const Vec3 at = p->transform().position();

  while (corner_ + 1 < corners_.size() && flatDistance(at, corners_[corner_]) < kCornerReach) ++corner_;
  const bool last = corner_ + 1 == corners_.size();
  const Vec3 target = corners_[corner_];
  const float toTarget = flatDistance(at, target);
  if (last && toTarget < kArriveDistance) {
    stop();
    return Walk::Arrived;
  }

  float remaining = toTarget;
  for (size_t i = corner_ + 1; i < corners_.size(); ++i) remaining += flatDistance(corners_[i - 1], corners_[i]);
  elapsed_ += clockDelta;
  if (remaining < bestRemaining_ - kHeadwayStep) {
    bestRemaining_ = remaining;
    sinceHeadway_ = 0;
  } else {
    sinceHeadway_ += clockDelta;
  }
  if (sinceHeadway_ > kStallSeconds) {
    if (remaining < kNearEnough) {
      stop();
      return Walk::Arrived;
    }
    if (++replans_ > kMaxReplans) {
      stop();
      return Walk::GaveUp;
    }
    plan(at);
    return Walk::Walking;
  }
  if (elapsed_ > limit_) {
    stop();
    return Walk::GaveUp;
  }

  const Vec2 d = flat(target - at);
  const Vec2 dir = d * (1.0f / toTarget);
  // Turn toward the corner, no faster than a person would; not on the last few steps, where
  // the heading swings wildly for no gain.
  const float yaw = p->angles().yaw;
  float turn = 0;
  if (!last || toTarget > 0.3f) {
    const float want = std::atan2(dir.x, dir.y) * engine::kRad2Deg;
    const float most = kTurnDegreesPerSecond * dt;
    turn = std::clamp(kits::signedDegrees(want - yaw), -most, most);
  }
  p->setLookInput({turn, 0});

  // The stick points at the corner in the heading the controller has after this turn, and
  // eases off when one full step would overshoot it.
  const float heading = (yaw + turn) * engine::kDeg2Rad;
  const Vec2 forward{std::sin(heading), std::cos(heading)};
  const Vec2 right{std::cos(heading), -std::sin(heading)};
  const float stepLength = p->walkSpeed * dt;
  const float amount = stepLength > 0 ? std::min(1.0f, toTarget / stepLength) : 1.0f;
  p->setMoveInput({(dir.x * right.x + dir.y * right.y) * amount, (dir.x * forward.x + dir.y * forward.y) * amount});
  return Walk::Walking;
}

}  // namespace app
