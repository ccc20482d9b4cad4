// Stand-ins for the calls the station controller makes into managers that are not built
// yet (customer spawner, vending, HUD). Each one
// is replaced by the feature that owns the manager, which then calls through its static
// instance field. Until then a stand-in does nothing but note that it was asked, so the
// controller's side of each call can be checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace LaterParts {

// CustomerSpawnHandler.instance: StartCoroutine(SpawnCustomers()).
void StartCustomerSpawner();
// VendingMachineHandler.instance.
void CheckVendingMachineUnlocking();
void GenetrateCustomer();

// UIHANDLER.instance's widgets. Until the HUD controller exists these act on the HUD's
// objects found by their names ("TouchControlsPanel", "NavigationCanvas", "TaskCompleteImg").
void ShowTouchControls(bool on);
void ShowNavigationCanvas(bool on);
engine::GameObject* HudTaskCompleteImg();

// What was asked, in order: the function's name.
const std::vector<std::string>& Record();
int Count(std::string_view call);
void ClearRecord();

}  // namespace LaterParts
