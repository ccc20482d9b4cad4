// A rigid body: moves its object and the colliders on it and below it as one. Kinematic
// bodies follow their transform (the game moves them); simulated ones are moved by gravity
// and contacts, and write their pose back into the transform after every physics step.
// Fields may be changed at any time; the change is applied at the next step.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
}

// Axes a simulated body may not move along or turn about (world axes).
struct RigidbodyConstraints {
  static constexpr std::uint32_t None = 0;
  static constexpr std::uint32_t FreezePositionX = 1u << 1;
  static constexpr std::uint32_t FreezePositionY = 1u << 2;
  static constexpr std::uint32_t FreezePositionZ = 1u << 3;
  static constexpr std::uint32_t FreezeRotationX = 1u << 4;
  static constexpr std::uint32_t FreezeRotationY = 1u << 5;
  static constexpr std::uint32_t FreezeRotationZ = 1u << 6;
  static constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
  GS_COMPONENT(Rigidbody)
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Same as constraints |= FreezeRotation.
  bool freezeRotation = false;
  std::uint32_t constraints = RigidbodyConstraints::None;
  // Read after each step; a value written here replaces the body's velocity.
  Vec3 velocity{};
  Vec3 angularVelocity{};  // radians per second

  // Applied at the next physics step (simulated bodies only).
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  physics_detail::BodyProxy* proxy_ = nullptr;  // owned by the world while enabled
  Vec3 pendingForce_{};
  Vec3 pendingImpulse_{};
};

}  // namespace engine
