// What game code calls for physics: rays, gravity, and every physics component.
#pragma once

#include <limits>

#include "engine/core/math.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;

  // The collider's own object (not its rigid body's).
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class Physics {
 public:
  // Every layer but "Ignore Raycast".
  static constexpr LayerMask DefaultRaycastLayers = LayerMask(~(1u << LayerMask::kIgnoreRaycastLayer));
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest enabled collider on a layer of `layerMask` that the ray from `origin` along
  // `direction` meets within `maxDistance` (unbounded rays stop at 10 km). Triggers are
  // passed through unless `hitTriggers`. A ray starting inside a collider does not hit it.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, bool hitTriggers = false);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                      LayerMask layerMask = DefaultRaycastLayers);

  static Vec3 gravity();
  static void setGravity(Vec3 g);
  // Moves the physics shapes to where their transforms are now. Steps and rays do this
  // themselves; call it only before reading physics state in between.
  static void SyncTransforms();
};

}  // namespace engine
