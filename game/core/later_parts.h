// Stand-ins for the calls the station controller makes into managers that are not built
// yet (customer spawner, vending). Each one
// is replaced by the feature that owns the manager, which then calls through its static
// instance field. Until then a stand-in does nothing but note that it was asked, so the
// controller's side of each call can be checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>


namespace LaterParts {

// CustomerSpawnHandler.instance: StartCoroutine(SpawnCustomers()).
void StartCustomerSpawner();
// VendingMachineHandler.instance.
void CheckVendingMachineUnlocking();
void GenetrateCustomer();

// What was asked, in order: the function's name.
const std::vector<std::string>& Record();
int Count(std::string_view call);
void ClearRecord();

}  // namespace LaterParts
