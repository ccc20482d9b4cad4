// The real station with its vending row in play: a player who walks along the navigation
// mesh as a person at the controls would, aims and presses; reads of the machines, their
// spots and their customers.
#pragma once

#include <string>
#include <vector>

#include "app/script/player_driver.h"
#include "engine/physics/collider.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/shop/customer_handler.h"
#include "game/shop/customer_spawn_handler.h"
#include "game/vending/machine_token_door.h"
#include "game/vending/vending_customer.h"
#include "game/vending/vending_machine_handler.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {

// Past the task chain, the pole on.
inline const Presets kOpenStation = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1},
                                     {"BarCodeOrder", 1},   {"SecondTask", 1},  {"thirdTask", 1},
                                     {"AllTask", 1},        {"firsttimepole", 1}, {"Handle", 1}};

// A name or key from a prefix and a number (appended, as GCC 12 misreads `"x" + string`).
inline std::string named(const char* prefix, int n) { return std::string(prefix).append(std::to_string(n)); }

class VendingTest : public StationTest {
 protected:
  VendingTest() { recordStartHooks = false; }

  // The open station, with `extra` keys over it.
  void open(Presets extra = {}) {
    for (auto& [key, value] : kOpenStation) Prefs::SetInt(key, value);
    load(extra);
    // Shop customers would come too and cost reputation when they give up at the counter;
    // these tests count the machines' reputation alone.
    for (CustomerHandler* c : rt.findObjectsOfType<CustomerHandler>()) Destroy(&c->gameObject());
    if (CustomerSpawnHandler* shop = CustomerSpawnHandler::instance.get()) Destroy(&shop->gameObject());
    rt.step(kFrame);
  }

  VendingMachineHandler& vending() const { return *VendingMachineHandler::instance; }
  const VendingMachine& machine(int i) const { return vending().VendingMachineInfo.at(static_cast<size_t>(i)); }
  GameObject& player() { return *find("Player"); }
  kits::FirstPersonController& controller() { return *player().GetComponent<kits::FirstPersonController>(); }

  // Walks to (x, z) along the walkable ground; false when the walk gave up.
  bool walkTo(float x, float z) {
    app::PlayerDriver driver;
    driver.start(controller(), {x, 0, z});
    for (int i = 0; i < 60 * 60; ++i) {
      app::PlayerDriver::Walk w = driver.step(kFrame, kFrame);
      rt.step(kFrame);
      if (w != app::PlayerDriver::Walk::Walking) return w == app::PlayerDriver::Walk::Arrived;
    }
    driver.stop();
    return false;
  }
  void aimAt(const std::string& name) {
    controller().lookAt(find(name)->transform().position());
    rt.step(kFrame);
    rt.step(kFrame);
  }

  // The customers still queueing or using a machine, in creation order.
  std::vector<VendingCustomer*> queued() const {
    std::vector<VendingCustomer*> out;
    for (const Handle<GameObject>& c : vending().Customer)
      if (c) out.push_back(c->GetComponent<VendingCustomer>());
    return out;
  }
  // Every vending customer in the scene, done ones too.
  std::vector<VendingCustomer*> everyCustomer() const {
    std::vector<VendingCustomer*> out;
    for (GameObject* go : rt.objects())
      if (auto* c = go->GetComponent<VendingCustomer>()) out.push_back(c);
    return out;
  }
  std::string spotOf(const VendingCustomer* c) const {
    return std::to_string(c->VendingMachineNo).append("_").append(std::to_string(c->PositionNo));
  }
  // How far the customer stands from its spot, on the ground.
  float offSpot(const VendingCustomer* c) const {
    Vec3 d = c->transform().position() -
             machine(c->VendingMachineNo).VendingMachinePoints.at(static_cast<size_t>(c->PositionNo)).Pos->position();
    return Vec2(d.x, d.z).length();
  }
  int coinsIn(int i) const { return Prefs::GetInt(named("VendingMachine", i)); }
  MachineTokenDoor& door(int i) { return *find(named("VendingMachine", i) + "Door")->GetComponent<MachineTokenDoor>(); }
  bool doorCollectable(int i) { return door(i).GetComponent<Collider>()->enabled(); }

};

}  // namespace station_test
