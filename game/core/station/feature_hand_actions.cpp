// Hand actions whose tools belong to features that are not built into the station: the
// vending machines. Each button runs what its feature bound under the button's method
// name, with the object the aim rests on.
#include <string>

#include "engine/core/log.h"
#include "game/core/hooks.h"
#include "game/core/station/player_raycast_manager.h"

namespace {
void run(const char* action, engine::GameObject* aimed) {
  if (!Hooks::RunHandAction(action, aimed))
    engine::Log::Info(std::string("PlayerRaycastManager.") + action + ": nothing in this station handles it");
}
}  // namespace

void PlayerRaycastManager::VendingMachineCollect() { run("VendingMachineCollect", VendingMachine.get()); }
