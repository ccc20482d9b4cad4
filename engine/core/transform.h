// Position, rotation and scale of a game object, local to its parent, with world views.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  // Local space.
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 deg);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  // World space.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 deg);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 TransformPoint(Vec3 local) const;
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

 private:
  friend class GameObject;
  friend class Runtime;
  void detachChild(Transform* child);

  GameObject& owner_;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_ = Vec3::one();
  // The Euler angles the rotation was last set from, so authored angles read back as set.
  Vec3 eulerHint_{};
  bool eulerHintValid_ = true;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
