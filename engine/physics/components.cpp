// The physics components' own code: joining and leaving the world, shapes, names.
#include "engine/core/runtime.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Starts at 1 and goes up with each collider constructed, so the smaller serial is the older
// collider; contact pairs are ordered by it.
std::uint64_t g_nextSerial = 1;
}

GS_NO_METHODS(Collider)
GS_NO_METHODS(BoxCollider)
GS_NO_METHODS(SphereCollider)
GS_NO_METHODS(CapsuleCollider)
GS_NO_METHODS(MeshCollider)
GS_NO_METHODS(CharacterBody)
GS_NO_METHODS(Rigidbody)

// ---------------------------------------------------------------------------------------
// [SECTION] Colliders

Collider::Collider() : serial_(g_nextSerial++) {}
Collider::~Collider() = default;

void Collider::OnEnable() { Runtime::current().service<PhysicsWorld>().addCollider(this); }

void Collider::OnDisable() {
  // With no physics world at hand there is nothing to leave, so the call does nothing.
  if (auto* w = Runtime::current().findService<PhysicsWorld>()) w->removeCollider(this);
}

// Climbs from the collider's own object towards the root and returns the nearest active, enabled
// body. A disabled body is passed over, so one higher up can still be found.
Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

ColliderGeometry BoxCollider::geometry() const { return {.kind = ColliderShape::Box, .size = size}; }

ColliderGeometry MeshCollider::geometry() const { return {.kind = ColliderShape::Box, .size = size}; }

ColliderGeometry SphereCollider::geometry() const { return {.kind = ColliderShape::Sphere, .radius = radius}; }

ColliderGeometry CapsuleCollider::geometry() const {
  return {.kind = ColliderShape::Capsule, .radius = radius, .height = height, .direction = direction};
}

// ---------------------------------------------------------------------------------------
// [SECTION] Character body

ColliderGeometry CharacterBody::geometry() const {
  // Direction 1 sets the capsule along y; the character sweeps use an identity rotation, so it
  // stays upright however its object is turned.
  return {.kind = ColliderShape::Capsule, .radius = radius, .height = height, .direction = 1};
}

int CharacterBody::move(Vec3 worldDelta) {
  // Without a physics world nothing can block the move: the whole delta is applied, and the stored
  // flags and grounded state stay as they were.
  if (auto* w = Runtime::current().findService<PhysicsWorld>()) return w->moveCharacter(*this, worldDelta);
  transform().Translate(worldDelta);
  return kCollidedNone;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Rigid body

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { Runtime::current().service<PhysicsWorld>().addBody(this); }

void Rigidbody::OnDisable() {
  if (auto* w = Runtime::current().findService<PhysicsWorld>()) w->removeBody(this);
}

// Requests add up in two sums, one of forces and one of impulses. The modes that ignore mass are
// multiplied by it here, at its present value: an Acceleration of 3 on a mass of 2 adds a force of
// 6.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * mass; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass; break;
  }
}

bool Rigidbody::IsSleeping() const {
  auto* w = Runtime::current().findService<PhysicsWorld>();
  // A body counts as awake when there is no physics world.
  return w && w->bodySleeping(*this);
}

void Rigidbody::WakeUp() {
  if (auto* w = Runtime::current().findService<PhysicsWorld>()) w->wakeBody(*this);
}

}  // namespace engine
