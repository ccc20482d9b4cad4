// The physics service: keeps a Bullet world in step with the colliders and bodies, steps it
// after every FixedUpdate, and delivers trigger contacts. Created by the first collider.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/physics/layers.h"

namespace engine {

class CharacterBody;
class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Runtime& rt);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step: transforms in, simulate, poses out, trigger contacts.
  void fixedStep(float dt) override;

  void syncTransforms();
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
               bool hitTriggers);
  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Counts for tests and benchmarks.
  int colliderCount() const;
  int bodyCount() const;
  int contactCount() const;  // overlapping trigger pairs after the last step

  // Called by the components.
  void addCollider(Collider* c);
  void removeCollider(Collider* c);
  void addBody(Rigidbody* rb);
  void removeBody(Rigidbody* rb);
  int moveCharacter(CharacterBody& body, Vec3 delta);
  bool bodySleeping(const Rigidbody& rb) const;
  void wakeBody(Rigidbody& rb);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
