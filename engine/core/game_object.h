// A scene object: name, tag, layer, active flag, a transform and its components.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Runtime;

// dynamic_cast<T*> of a component, with the answer remembered per dynamic type: a
// component's class never changes, so a lookup run every frame skips the type walk.
template <class T, class C>
T* componentCast(C* c) {
  if constexpr (!std::is_base_of_v<C, T>) {
    return dynamic_cast<T*>(c);
  } else {
    struct Seen {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    static thread_local std::array<Seen, 64> seen{};
    const std::type_info* type = &typeid(*c);
    Seen& s = seen[(reinterpret_cast<std::uintptr_t>(type) >> 4) % seen.size()];
    if (s.type != type) s = {type, dynamic_cast<T*>(c) != nullptr};
    return s.is ? static_cast<T*>(c) : nullptr;
  }
}

class GameObject : public Object {
 public:
  // Creates an object in the scene being built, or the current scene.
  static GameObject* Create(std::string name = "GameObject");
  // First active object with that name anywhere; null if none.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  bool persistent() const { return persistent_; }
  int sceneId() const { return sceneId_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !isDestroyed(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get()); t && !isDestroyed(*c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Moves whenever a component is added to any object, so that what was learnt about the
  // components of objects stays true while it holds.
  static std::uint64_t componentsAdded() { return componentsAdded_; }

  // Calls a named method on every component that has it (animation events).
  int SendMessage(std::string_view method);

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  GameObject(Runtime& rt, std::string name, int sceneId);
  void attach(std::unique_ptr<Component> c);
  static bool isDestroyed(const Component& c);
  void onParentChanged();

  Runtime& rt_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  int sceneId_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::uint64_t componentsAdded_ = 0;
};

// For the many fields that may be left unset or outlive their object: those are let be.
inline void SetActive(const Handle<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace engine
