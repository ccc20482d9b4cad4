// Reward routes: the facade's adId names which feature's handler a finished rewarded video
// calls. Each feature binds its route to a method of its live instance when it is created,
// so the ad layer needs no knowledge of the features.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace RewardRoutes {

inline constexpr int kFirst = 1;
inline constexpr int kLast = 8;

// Binds route 1..8 to `method` (from the component's method table) on `owner`. A later
// binding of the same route replaces the earlier one; a destroyed owner counts as unbound.
void Bind(int route, engine::Component* owner, std::string_view method);
// Calls the bound handler; false when the route is outside 1..8, unbound, or its owner is gone.
bool Call(int route);
bool IsBound(int route);

}  // namespace RewardRoutes
