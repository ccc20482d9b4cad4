// Calls a lower module makes into one above it (or a feature into a sibling) without
// including its header: the owner binds each call by name when it is created, and the
// caller asks by name. A destroyed owner counts as unbound; calling an unbound name does
// nothing and answers false, so a station without that feature simply skips the step.
//
// Names in use: the station controller's start hooks ("StartCustomerSpawner",
// "GenetrateCustomer", "CheckVendingMachineUnlocking"), the aim's hand actions by their
// button method ("VendingMachineCollect"), the gas delivery's calls into the computer, and
// the wash's progress reset that a wash car's arrival runs ("ResetWashProgress").
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Hooks {

using Call = std::function<void()>;
// A hand action gets the object the aim rests on (null when none).
using HandAction = std::function<void(engine::GameObject* aimed)>;

// Binds `name` to `fn`, owned by `owner` (unbound again once the owner is destroyed); with no
// owner the binding lasts until it is replaced or cleared. A later binding replaces the last.
void Bind(std::string_view name, Call fn, const engine::Component* owner = nullptr);
void BindHandAction(std::string_view name, HandAction fn, const engine::Component* owner = nullptr);
void Unbind(std::string_view name);

bool IsBound(std::string_view name);
// Runs the bound call; false when nothing live is bound.
bool Run(std::string_view name);
bool RunHandAction(std::string_view name, engine::GameObject* aimed);

}  // namespace Hooks
