// Route table: eight slots of (live component, method name).
#include "game/ads/reward_routes.h"

#include <array>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace RewardRoutes {
namespace {
struct Slot {
  engine::Handle<engine::Component> owner;
  std::string method;
};
// One element more than kLast, nine in all, so a route is its own index; element 0 stays empty
// because valid() starts at 1.
std::array<Slot, kLast + 1>& slots() {
  static std::array<Slot, kLast + 1> s;
  return s;
}
bool valid(int route) { return route >= kFirst && route <= kLast; }
}  // namespace

void Bind(int route, engine::Component* owner, std::string_view method) {
  GS_ASSERT(valid(route), "reward routes are 1..8");
  GS_ASSERT(owner && owner->methods().has(method), "a reward handler must be in its class's method table");
  slots()[static_cast<size_t>(route)] = {engine::Handle<engine::Component>(owner), std::string(method)};
}

// The range test comes first, as it guards the array index.
bool IsBound(int route) { return valid(route) && slots()[static_cast<size_t>(route)].owner; }

bool Call(int route) {
  if (!IsBound(route)) return false;
  Slot& s = slots()[static_cast<size_t>(route)];
  // Only the name is stored, so CallMethod is given it at each call and its answer becomes the
  // result.
  return s.owner->CallMethod(s.method);
}

}  // namespace RewardRoutes
