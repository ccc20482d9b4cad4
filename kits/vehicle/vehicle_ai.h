// An AI driver on a vehicle's root object. It follows a waypoint route at a cruising
// speed with acceleration and braking, or, in chase mode, drives at a target; with no
// target it brakes to a halt and holds until set back to waypoint following, when it
// resumes its route from where it stopped. It moves the transform kinematically in
// FixedUpdate (yaw only, the vehicle stays upright) so a kinematic body follows it; the
// engine sound is the game's business.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace kits {

class VehicleAI : public engine::Component {
  GS_COMPONENT(VehicleAI)

 public:
  enum class Mode { FollowWaypoints, Chase };

  Mode mode = Mode::FollowWaypoints;
  engine::Handle<engine::Transform> chaseTarget;  // none: brake to a halt and hold

  float maxSpeed = 10.0f;           // m/s, cruising speed
  float acceleration = 4.0f;        // m/s²
  float brake = 8.0f;               // m/s², deceleration when slowing or halting
  float turnRate = 90.0f;           // degrees per second
  float waypointRadius = 2.0f;      // a waypoint closer than this counts as passed
  float chaseStopDistance = 4.0f;   // how close a chased target is followed
  float minCornerFactor = 0.3f;     // share of cruising speed kept when facing away

  // Called once when the last waypoint is reached; the vehicle then stays stopped.
  std::function<void(VehicleAI&)> onRouteEnd;

  // World points, driven in order from the first. Restarts the route.
  void setRoute(std::vector<engine::Vec3> waypoints);
  const std::vector<engine::Vec3>& route() const { return waypoints_; }
  // The world positions of a container's children, in child order.
  static std::vector<engine::Vec3> RouteFromChildren(const engine::Transform& container);

  int currentWaypoint() const { return current_; }
  bool reachedEnd() const { return reachedEnd_; }
  float speed() const { return speed_; }
  // Scales the cruising speed (0 stops the vehicle as if braking).
  void setSpeedMultiplier(float m) { speedMultiplier_ = m < 0 ? 0 : m; }
  float speedMultiplier() const { return speedMultiplier_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void passWaypoints(engine::Vec3 pos);
  float routeSpeed(engine::Vec3 pos, engine::Vec3 target) const;
  void drive(engine::Vec3 pos, const engine::Vec3* target, float desiredSpeed, float dt);

  std::vector<engine::Vec3> waypoints_;
  std::vector<float> remaining_;  // route length from each waypoint to the last
  engine::Vec3 segmentStart_;     // where the leg towards the current waypoint began
  int current_ = 0;
  bool reachedEnd_ = false;
  bool legStarted_ = false;
  float speed_ = 0;
  float speedMultiplier_ = 1;
};

}  // namespace kits
