// The hook table: one slot a name, each with its owner's life token.
#include "game/core/hooks.h"

#include <string>
#include <unordered_map>

namespace Hooks {
namespace {

// A name has one slot for both kinds of call, so binding a hand action over a plain call drops the
// latter: IsBound then says true while Run answers false.
struct Slot {
  Call call;
  HandAction action;
  engine::Handle<engine::Component> owner;
  // Tells a binding made without an owner from one whose owner is gone, as the handle is empty in
  // both.
  bool owned = false;

  bool live() const { return !owned || owner; }
};

// Together with the transparent std::equal_to<>, this lets find take a string_view without
// building a std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, Slot, NameHash, std::equal_to<>>& table() {
  static std::unordered_map<std::string, Slot, NameHash, std::equal_to<>> t;
  return t;
}

// A slot with a dead owner reads as absent but stays in the table until its name is bound again or
// unbound.
Slot* find(std::string_view name) {
  auto it = table().find(name);
  if (it == table().end() || !it->second.live()) return nullptr;
  return &it->second;
}

Slot owned(const engine::Component* owner) {
  Slot s;
  if (owner) {
    s.owner = const_cast<engine::Component*>(owner);
    s.owned = true;
  }
  return s;
}

}  // namespace

void Bind(std::string_view name, Call fn, const engine::Component* owner) {
  Slot s = owned(owner);
  s.call = std::move(fn);
  table()[std::string(name)] = std::move(s);
}

void BindHandAction(std::string_view name, HandAction fn, const engine::Component* owner) {
  Slot s = owned(owner);
  s.action = std::move(fn);
  table()[std::string(name)] = std::move(s);
}

void Unbind(std::string_view name) {
  auto it = table().find(name);
  if (it != table().end()) table().erase(it);
}

bool IsBound(std::string_view name) { return find(name) != nullptr; }

bool Run(std::string_view name) {
  Slot* s = find(name);
  if (!s || !s->call) return false;
  // A copy: the call may bind or unbind hooks.
  Call call = s->call;
  // From here on s may dangle, since the call can erase its own slot.
  call();
  return true;
}

bool RunHandAction(std::string_view name, engine::GameObject* aimed) {
  Slot* s = find(name);
  if (!s || !s->action) return false;
  HandAction action = s->action;
  action(aimed);
  return true;
}

}  // namespace Hooks
