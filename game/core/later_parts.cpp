// The stand-ins and their record.
#include "game/core/later_parts.h"

#include <algorithm>


namespace LaterParts {
namespace {

// Keeps the names of requested calls in one list, which note() appends to and the query functions
// read, count or clear. The function-local static creates it on first use.
std::vector<std::string>& record() {
  static std::vector<std::string> r;
  return r;
}
void note(std::string call) { record().push_back(std::move(call)); }

}  // namespace

void StartCustomerSpawner() { note("StartCustomerSpawner"); }
void CheckVendingMachineUnlocking() { note("CheckVendingMachineUnlocking"); }
void GenetrateCustomer() { note("GenetrateCustomer"); }

// The reference follows the live list, so ClearRecord empties it too.
const std::vector<std::string>& Record() { return record(); }
int Count(std::string_view call) {
  return static_cast<int>(std::count(record().begin(), record().end(), call));
}
void ClearRecord() { record().clear(); }

}  // namespace LaterParts
