// Vehicle AI: waypoint passing, speed planning (cruise, corners, stopping at the route's
// end) and kinematic steering.
#include "kits/vehicle/vehicle_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace kits {

using engine::Vec3;

namespace {
// The last waypoint is a stopping point, so it is met closely, not within the radius.
constexpr float kEndTolerance = 0.05f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float yawOf(Vec3 forward) { return std::atan2(forward.x, forward.z) * engine::kRad2Deg; }
}  // namespace

GS_NO_METHODS(VehicleAI)

void VehicleAI::setRoute(std::vector<Vec3> waypoints) {
  waypoints_ = std::move(waypoints);
  remaining_.assign(waypoints_.size(), 0.0f);
  for (size_t i = waypoints_.size(); i-- > 1;)
    remaining_[i - 1] = remaining_[i] + flat(waypoints_[i] - waypoints_[i - 1]).length();
  current_ = 0;
  reachedEnd_ = false;
  legStarted_ = false;
}

std::vector<Vec3> VehicleAI::RouteFromChildren(const engine::Transform& container) {
  std::vector<Vec3> out;
  for (engine::Transform* c : container.children()) out.push_back(c->position());
  return out;
}

void VehicleAI::Start() {
  if (!legStarted_) {
    segmentStart_ = transform().position();
    legStarted_ = true;
  }
}

void VehicleAI::FixedUpdate() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  Vec3 pos = transform().position();
  if (!legStarted_) {
    segmentStart_ = pos;
    legStarted_ = true;
  }

  if (mode == Mode::Chase) {
    engine::Transform* target = chaseTarget.get();
    if (!target) return drive(pos, nullptr, 0, dt);
    Vec3 goal = target->position();
    float gap = flat(goal - pos).length() - chaseStopDistance;
    float desired = gap <= 0 ? 0 : std::min(maxSpeed * speedMultiplier_, std::sqrt(2 * brake * gap));
    return drive(pos, &goal, desired, dt);
  }

  passWaypoints(pos);
  if (reachedEnd_ || waypoints_.empty()) return drive(pos, nullptr, 0, dt);
  Vec3 goal = waypoints_[static_cast<size_t>(current_)];
  drive(pos, &goal, routeSpeed(pos, goal), dt);
}

void VehicleAI::passWaypoints(Vec3 pos) {
  int n = static_cast<int>(waypoints_.size());
  while (!reachedEnd_ && current_ < n) {
    Vec3 wp = waypoints_[static_cast<size_t>(current_)];
    bool last = current_ == n - 1;
    Vec3 leg = flat(wp - segmentStart_);
    float dist = flat(wp - pos).length();
    // Past the line through the waypoint across its leg counts too, so a car that swings
    // wide of a corner never circles back to it.
    bool crossed = leg.sqrLength() > 1e-6f && engine::Dot(flat(pos - wp), leg) >= 0;
    if (dist > (last ? kEndTolerance : waypointRadius) && !crossed) return;
    segmentStart_ = wp;
    ++current_;
    if (current_ == n) {
      reachedEnd_ = true;
      speed_ = 0;
      if (onRouteEnd) onRouteEnd(*this);
    }
  }
}

float VehicleAI::routeSpeed(Vec3 pos, Vec3 target) const {
  Vec3 to = flat(target - pos);
  float dist = to.length();
  float cruise = maxSpeed * speedMultiplier_;
  auto cornerFactor = [this](Vec3 a, Vec3 b) {
    if (a.sqrLength() < 1e-6f || b.sqrLength() < 1e-6f) return 1.0f;
    return std::clamp(engine::Dot(a.normalized(), b.normalized()), minCornerFactor, 1.0f);
  };
  // Slow down while facing away from the next point so the turn stays tight.
  float limit = cruise * cornerFactor(flat(transform().forward()), to);
  size_t i = static_cast<size_t>(current_);
  if (i + 1 < waypoints_.size()) {
    // Brake ahead of a corner to the speed it can be taken at.
    float corner = cruise * cornerFactor(flat(target - segmentStart_), flat(waypoints_[i + 1] - target));
    float beyond = std::max(0.0f, dist - waypointRadius);
    limit = std::min(limit, std::sqrt(corner * corner + 2 * brake * beyond));
  }
  // Arrive at the last waypoint with the brakes, not by stopping dead.
  return std::min(limit, std::sqrt(2 * brake * (dist + remaining_[i])));
}

void VehicleAI::drive(Vec3 pos, const Vec3* target, float desiredSpeed, float dt) {
  if (speed_ < desiredSpeed)
    speed_ = std::min(desiredSpeed, speed_ + acceleration * dt);
  else
    speed_ = std::max(desiredSpeed, speed_ - brake * dt);
  if (speed_ <= 0) {
    speed_ = 0;
    return;
  }

  float yaw = yawOf(transform().forward());
  Vec3 to = target ? flat(*target - pos) : Vec3{};
  if (target && to.sqrLength() > 1e-6f) {
    float turn = engine::mathf::DeltaAngle(yaw, yawOf(to));
    float maxTurn = turnRate * dt;
    yaw += std::clamp(turn, -maxTurn, maxTurn);
    transform().setRotation(engine::Quat::Euler(0, yaw, 0));
  }
  float step = speed_ * dt;
  Vec3 heading{std::sin(yaw * engine::kDeg2Rad), 0, std::cos(yaw * engine::kDeg2Rad)};
  Vec3 next = pos + heading * step;
  // Follow the route's height along the way (ramps), in proportion to ground covered.
  if (target) {
    float ground = to.length();
    next.y = ground > step ? pos.y + (target->y - pos.y) * (step / ground) : target->y;
  }
  transform().setPosition(next);
}

}  // namespace kits
