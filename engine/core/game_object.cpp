// GameObject: creation, activation and look-ups.
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace engine {

// Implements how scene objects are found, switched on and off, given components and called by
// method name. The static look-ups scan the current runtime's object list in order and accept only
// objects that are active through their whole parent chain. SetActive and onParentChanged skip
// destroyed objects and leave the effects of a change to the runtime's refreshState.
GameObject::GameObject(Runtime& rt, std::string name, int sceneId)
    : rt_(rt), name_(std::move(name)), sceneId_(sceneId), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Runtime::current().createObject(std::move(name)); }

// Look-ups walk the runtime's own list: no copy of it per call.
GameObject* GameObject::Find(std::string_view name) {
  for (auto& go : Runtime::current().objects_)
    if (go->name_ == name && go->activeInHierarchy()) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (auto& go : Runtime::current().objects_)
    if (go->tag_ == tag && go->activeInHierarchy()) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& go : Runtime::current().objects_)
    if (go->tag_ == tag && go->activeInHierarchy()) out.push_back(go.get());
  return out;
}

// One inactive ancestor is enough to make the whole subtree inactive. The destroyed flag is read
// for this object only, not for its ancestors.
bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return !destroyed_;
}

void GameObject::SetActive(bool on) {
  if (active_ == on || destroyed_) return;
  active_ = on;
  rt_.refreshState(*this);
}

void GameObject::onParentChanged() {
  if (!destroyed_) rt_.refreshState(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  ++componentsAdded_;
  rt_.attach(raw);
}

bool GameObject::isDestroyed(const Component& c) { return c.destroyed_; }

int GameObject::SendMessage(std::string_view method) {
  int called = 0;
  // Indexed, with the size read again on each pass: a called method may add a component and
  // reallocate components_, which would break iterators. A component added this way is reached by
  // the same loop.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const MethodTable::Fn* fn = c->methods().find(method)) {
      (*fn)(*c);
      ++called;
    }
  }
  return called;
}

}  // namespace engine
