// The base of every behaviour attached to a game object: lifecycle callbacks, timed
// sequences, delayed calls by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/method_table.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // Lifecycle, in the order the runtime calls them (see runtime.cpp). The base Update,
  // FixedUpdate, LateUpdate and trigger contacts note that the class keeps them empty, so
  // they are no longer called; an override must therefore never call these base versions.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { keepsEmpty_ |= kEmptyUpdate; }
  virtual void FixedUpdate() { keepsEmpty_ |= kEmptyFixedUpdate; }
  virtual void LateUpdate() { keepsEmpty_ |= kEmptyLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Trigger contacts, delivered after each physics step.
  virtual void OnTriggerEnter(Collider& /*other*/) { keepsEmpty_ |= kEmptyTriggerEnter; }
  virtual void OnTriggerStay(Collider& /*other*/) { keepsEmpty_ |= kEmptyTriggerStay; }
  virtual void OnTriggerExit(Collider& /*other*/) { keepsEmpty_ |= kEmptyTriggerExit; }
  // Whether the class left that trigger callback empty (known after its first call).
  static constexpr unsigned char kEmptyTriggerEnter = 8, kEmptyTriggerStay = 16, kEmptyTriggerExit = 32;
  bool keepsEmpty(unsigned char callback) const { return (keepsEmpty_ & callback) != 0; }

  virtual std::string_view typeName() const { return "Component"; }
  virtual const MethodTable& methods() const { return MethodTable::empty(); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, awake and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledState_; }

  template <class T>
  T* GetComponent() const;

  // Timed sequences. StartCoroutine runs the routine up to its first wait at once.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls by name (the name must be in this class's method table).
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;
  // Calls a named method now; false (and an error line) when the class has no such method.
  bool CallMethod(std::string_view method);

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // OnEnable delivered, OnDisable not yet
  bool destroyed_ = false;
  static constexpr unsigned char kEmptyUpdate = 1, kEmptyFixedUpdate = 2, kEmptyLateUpdate = 4;
  unsigned char keepsEmpty_ = 0;
  unsigned char listed_ = 0;  // the runtime's walk lists it is in (bits of its phases)
  std::uint64_t order_ = 0;   // creation order, the order of every walk
};

}  // namespace engine

#include "engine/core/game_object.h"

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
