// Hand actions whose tools arrive with later features. Each is its own small function that
// only notes the press, so a feature can take its one out of here and give it a body.
#include <string>

#include "engine/core/log.h"
#include "game/core/player_raycast_manager.h"

namespace {
void notBuilt(const char* action) {
  engine::Log::Info(std::string("PlayerRaycastManager.") + action + ": not built yet");
}
}  // namespace

void PlayerRaycastManager::waterGunBtnClick() { notBuilt("waterGunBtnClick"); }

void PlayerRaycastManager::VendingMachineCollect() { notBuilt("VendingMachineCollect"); }
