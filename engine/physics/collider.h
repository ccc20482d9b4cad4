// Colliders: the solid shapes that stop rays, bodies and the player, and the trigger
// volumes that report contacts.
//
// Trigger contacts. After every physics step each overlapping pair of enabled colliders of
// which at least one is a trigger reports: OnTriggerEnter on the first step of the overlap,
// OnTriggerStay on every later step while it lasts, OnTriggerExit on the first step without
// it. Any such pair counts: trigger against trigger, and triggers against colliders that
// have no rigid body (a walking agent, the ground) too; only colliders that move as one
// (same object, same rigid body or character body) never pair with each other. A collider
// switched off, deactivated or destroyed sends OnTriggerExit for its overlaps at once.
//
// Each contact goes to the enabled components of both sides: on the collider's own object
// and, when the collider moves with a rigid body or character body on a parent, on that
// body's object as well. `other` is the collider on the other side. Per step, exits are
// delivered first, then enters and stays, each in the order the colliders were created.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
}

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderGeometry {
  ColliderShape kind = ColliderShape::Box;
  Vec3 size = Vec3::one();  // box: full edge lengths
  float radius = 0.5f;      // sphere, capsule
  float height = 2.0f;      // capsule: end to end, caps included
  int direction = 1;        // capsule axis: 0 x, 1 y, 2 z
  bool operator==(const ColliderGeometry&) const = default;
};

// A field that shapes a collider (its size, centre, trigger flag). It reads as its value;
// every assignment is counted, so that the physics world looks at every collider's shape
// again only after some shape field was assigned.
template <class T>
class ShapeField {
 public:
  ShapeField(const T& v = T{}) : v_(v) {}  // NOLINT: reads and writes as a plain T
  ShapeField& operator=(const T& v) {
    v_ = v;
    ++edits_;
    return *this;
  }
  ShapeField& operator=(const ShapeField& o) { return *this = o.v_; }
  ShapeField(const ShapeField&) = default;
  operator const T&() const { return v_; }  // NOLINT
  const T& get() const { return v_; }
  const T* operator->() const { return &v_; }

  static std::uint64_t edits() { return edits_; }

 private:
  T v_;
  static inline std::uint64_t edits_ = 0;
};

// Moves whenever any collider's shape field is assigned.
inline std::uint64_t colliderShapeEdits() {
  return ShapeField<Vec3>::edits() + ShapeField<float>::edits() + ShapeField<bool>::edits() +
         ShapeField<int>::edits();
}

class Collider : public Component {
  GS_COMPONENT(Collider)
 public:
  Collider();
  ~Collider() override;

  // Offset of the shape from the object's origin, in local space.
  ShapeField<Vec3> center{};
  // A trigger reports contacts and blocks nothing.
  ShapeField<bool> isTrigger = false;

  virtual ColliderGeometry geometry() const = 0;

  // The rigid body this collider moves with (its own object's or a parent's), or null.
  Rigidbody* attachedRigidbody() const;
  // Creation order; contacts are delivered in it.
  std::uint64_t serial() const { return serial_; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  physics_detail::ColliderProxy* proxy_ = nullptr;  // owned by the world while enabled
  std::uint64_t serial_;
};

class BoxCollider : public Collider {
  GS_COMPONENT(BoxCollider)
 public:
  ShapeField<Vec3> size = Vec3::one();
  ColliderGeometry geometry() const override;
};

class SphereCollider : public Collider {
  GS_COMPONENT(SphereCollider)
 public:
  ShapeField<float> radius = 0.5f;
  ColliderGeometry geometry() const override;
};

class CapsuleCollider : public Collider {
  GS_COMPONENT(CapsuleCollider)
 public:
  ShapeField<float> radius = 0.5f;
  ShapeField<float> height = 2.0f;
  ShapeField<int> direction = 1;  // 0 x, 1 y, 2 z
  ColliderGeometry geometry() const override;
};

// Stands in for a mesh-shaped collider: a box of the given size around `center`.
class MeshCollider : public Collider {
  GS_COMPONENT(MeshCollider)
 public:
  ShapeField<Vec3> size = Vec3::one();
  ColliderGeometry geometry() const override;
};

}  // namespace engine
