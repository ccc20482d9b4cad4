// A walker on the navigation mesh: give it a destination and it follows the path corners,
// standing on the mesh and turning to face where it goes. Moved by NavMeshWorld each frame.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace engine {

namespace nav_detail {
class DetourMesh;
}

// When something else moves the object (a carrier, a tween, a teleport), the agent takes
// that as its new place at its next step and plans again from there.
class NavMeshAgent : public Component {
  GS_COMPONENT(NavMeshAgent)
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;           // metres per second; 0 makes a path probe that never moves
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // metres per second squared; also how hard it brakes
  float stoppingDistance = 0;   // arrives this far (along the path) from the destination
  float baseOffset = 0;         // the object's origin stands this high above the mesh
  bool updateRotation = true;
  // Halts at once and holds the path; clearing it walks on.
  bool isStopped = false;

  // Plans a path from where the object stands. A goal off the mesh or cut off from the
  // agent becomes the nearest reachable point. False when no path could be made (no
  // mesh, or a goal that is not a finite point); a disabled agent plans but waits.
  bool SetDestination(Vec3 target);
  void ResetPath();
  // Moves the object straight to the mesh point nearest `position` and drops the path.
  bool Warp(Vec3 position);

  // Where the agent is going (after snapping); its own position before any destination.
  Vec3 destination() const;
  // Has a path it has not finished walking.
  bool hasPath() const;
  // Paths are planned at once, never over several frames.
  bool pathPending() const { return false; }
  NavPathStatus pathStatus() const;
  // The corners still ahead, from the agent's position on the mesh to the destination;
  // empty without a path.
  const NavPath& path() const;
  float remainingDistance() const;
  Vec3 velocity() const;
  // Placed on the current mesh (it is placed at its first step or destination).
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;
  struct Impl;
  nav_detail::DetourMesh* ready();
  bool place(nav_detail::DetourMesh& mesh, Vec3 position);
  bool followTransform(nav_detail::DetourMesh& mesh);
  bool replan(nav_detail::DetourMesh& mesh);
  void arrive();
  void step(float dt);
  void turn(Vec3 motion, float dt);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
