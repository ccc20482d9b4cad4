// Position, rotation and scale of a game object, local to its parent, with world views.
// The world views are cached and recomputed only after the transform or one above it
// changed; `version()` moves on every such change, so a reader (a collider, a path end)
// can tell cheaply whether anything moved since it last looked. A service that follows many
// transforms (the physics world) watches them instead: each watched transform that moves
// joins the moved queue once, and the service reads only those.
#pragma once

#include <cstring>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform() override;

  GameObject& gameObject() const { return owner_; }

  // Local space.
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    // Setting the same value (a widget placed every frame) moves nothing.
    if (sameBits(p, localPos_)) return;
    localPos_ = p;
    invalidate();
  }
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 deg);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    invalidate();
  }

  // World space.
  Vec3 position() const { return world().t; }
  void setPosition(Vec3 p);
  Quat rotation() const { return world().rot; }
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 deg);
  Vec3 lossyScale() const { return world().scale; }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 TransformPoint(Vec3 local) const {
    const World& w = world();
    return w.t + w.ax * local.x + w.ay * local.y + w.az * local.z;
  }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  void Translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDeg);  // about the local axes
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path "a/b/c" below this transform; null if none.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  // Moves on every change of this transform's world placement (its own or a parent's).
  uint64_t version() const { return version_; }

  // Watching, counted (one per watcher). A watched transform is in `movedQueue()` from its
  // first change until the queue is taken; reading its world placement after taking the
  // queue is what lets its next change queue it again.
  void watch();
  void unwatch();
  // Hands over the watched transforms that moved (each once), leaving the queue empty.
  static void takeMoved(std::vector<Transform*>& out);

 private:
  friend class GameObject;
  friend class Runtime;
  void detachChild(Transform* child);

  // The world placement as an affine map (columns ax, ay, az and translation t), with the
  // world rotation and the lossy scale beside it.
  struct World {
    Vec3 ax, ay, az, t;
    Quat rot;
    Vec3 scale;
  };
  const World& world() const {
    if (!worldValid_) computeWorld();
    return world_;
  }
  void computeWorld() const;
  // Marks this transform and everything below it as moved. An invalid cache implies invalid
  // caches below (computing one computes its parents first), so the walk stops at the first
  // already-invalid transform unless `force`.
  template <class T>
  static bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  void invalidate(bool force = false);

  GameObject& owner_;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_ = Vec3::one();
  // The Euler angles the rotation was last set from, so authored angles read back as set.
  Vec3 eulerHint_{};
  bool eulerHintValid_ = true;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable World world_{};
  mutable bool worldValid_ = false;
  bool queued_ = false;  // in the moved queue
  uint32_t watchers_ = 0;
  uint64_t version_ = 1;
};

}  // namespace engine
