// The first-person player's body: an upright capsule moved by `move`, which slides along
// what it hits, climbs steps up to `stepOffset` and keeps to the ground. Gravity pulls it
// down every physics step, and cars or doors moving into it push it out. It is a solid
// collider for everything else (a car's trigger sees it), and colliders below it in the
// hierarchy move with it and deliver their contacts to its object, as with a rigid body.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : int {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterBody : public Collider {
  GS_COMPONENT(CharacterBody)
 public:
  ShapeField<float> radius = 0.5f;
  ShapeField<float> height = 2.0f;  // end to end, around `center`
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
  float skinWidth = 0.02f;   // gap kept to surfaces so that sweeps never start inside them
  bool useGravity = true;

  ColliderGeometry geometry() const override;

  // Moves by `worldDelta` now, stopping at and sliding along solid colliders. Returns the
  // CollisionFlags bits of what the move touched.
  int move(Vec3 worldDelta);

  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // Downward speed builds up while falling; set it positive to jump.
  float verticalSpeed() const { return verticalSpeed_; }
  void setVerticalSpeed(float v) { verticalSpeed_ = v; }

 private:
  friend class PhysicsWorld;
  bool grounded_ = false;
  int flags_ = kCollidedNone;
  float verticalSpeed_ = 0;
};

}  // namespace engine
