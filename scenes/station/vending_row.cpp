// The row of vending machines in front of the shop.
#include <string>

#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

void buildVendingRow(StationRefs& r) {
  GameObject* row = point("VendingRow", {});
  for (int i = 0; i < 3; ++i) {
    GameObject* m = shape({.name = "VendingMachine" + std::to_string(i), .position = kVendingPos[i],
                           .size = kVendingSize, .color = palette::kVending[i], .body = Body::Solid,
                           .tag = "VendingMachine", .layer = layers::kInteractable, .nav = Nav::Obstacle,
                           .parent = &row->transform()});
    // Window and coin slot on the front (south) face, as children in the machine's unit box.
    shape({.name = "VendingWindow", .position = {-0.12f, 0.12f, -0.51f}, .size = {0.6f, 0.5f, 0.02f},
           .color = palette::kGlass, .parent = &m->transform()});
    shape({.name = "VendingSlot", .position = {0.32f, 0.05f, -0.51f}, .size = {0.12f, 0.2f, 0.02f},
           .color = palette::kComputer, .parent = &m->transform()});
    r.vendingMachines.push_back(m);
  }
}

}  // namespace scenes::station
