// Ordering on the computer.
#include "app/autopilot/loops/computer.h"

namespace app::autopilot {

Plan computerOrder(const Sight& sight, const char* menu, std::vector<std::string> order, const char* back) {
  engine::GameObject* computer = sight.nearestTagged("Computer");
  if (!computer) return {};
  Plan p{walkTo(*computer), face(*computer), pressWhenShown("ComputerBtn", 1.0), pressWhenShown(menu, 1.5)};
  if (!order.empty()) p.push_back(pressFirstShown(std::move(order), 1.5));
  p.push_back(wait(0.3));
  // Some orders close their panel, or the whole computer, themselves.
  if (back) p.push_back(tapIfShown(back, 0.5));
  p.push_back(tapIfShown("ComputerBackBtn", 0.5));
  p.push_back(wait(1.5));
  return p;
}

std::vector<std::string> gasQuantities() { return {"PetrolOrder50", "PetrolOrder25", "PetrolOrder10"}; }

}  // namespace app::autopilot
