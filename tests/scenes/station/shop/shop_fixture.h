// The station open for business with stock on the shelves, a player who walks along the
// navigation mesh as scripted play does, and reads of the shop's customers and checkout.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/script/player_driver.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/customer_handler.h"
#include "game/shop/customer_spawn_handler.h"
#include "game/shop/shop_item_buying_manager.h"
#include "game/shop/shop_position_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {

// The task chain done and the pole on: customers come from the first frame.
inline std::vector<std::pair<const char*, int>> openShop(int stock) {
  return {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1},   {"BarCodeOrder", 1},
          {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1},     {"firsttimepole", 1},
          {"Handle", 1},         {"shopstock", stock}, {"currentstock", (stock + 1) / 2}, {"Coins", 100}};
}

// Behind the counter, where the player serves.
inline constexpr Vec3 kServeSpot{63, 0, 139};

class ShopTest : public StationTest {
 protected:
  void open(int stock, Presets more = {}) {
    for (auto& [key, value] : openShop(stock)) Prefs::SetInt(key, value);
    load(more);
    ASSERT_TRUE(CustomerSpawnHandler::instance && ShopItemBuyingManager::insatnace && ShopPositionManager::insatnce);
  }

  // Takes the fuel cars off the road, for tests that count reputation to the point.
  void noCars() {
    for (GameObject* car : GameObject::FindGameObjectsWithTag("Car")) Destroy(car);
    if (CarSpawnHandler::instance) Destroy(&CarSpawnHandler::instance->gameObject());
    rt.step(kFrame);
  }

  GameObject& player() { return *find("Player"); }
  kits::FirstPersonController& controller() { return *player().GetComponent<kits::FirstPersonController>(); }
  PlayerRaycastManager& aim() { return *PlayerRaycastManager::instance; }
  CustomerSpawnHandler& spawner() { return *CustomerSpawnHandler::instance; }
  ShopItemBuyingManager& sale() { return *ShopItemBuyingManager::insatnace; }
  ShopPositionManager& queue() { return *ShopPositionManager::insatnce; }
  BarCodeScannerManager& scanner() { return *BarCodeScannerManager::instance; }


  // The customers alive now, oldest first.
  std::vector<CustomerHandler*> customers() const { return rt.findObjectsOfType<CustomerHandler>(); }
  CustomerHandler* atPlace(int place) const {
    for (CustomerHandler* c : customers())
      if ((place == 1 && c->FirstPosOccur) || (place == 2 && c->SecondPosOccur) || (place == 3 && c->ThirdPosOccur))
        return c;
    return nullptr;
  }

  // Whether a customer standing at `p` would be inside a shelf or the counter (their
  // footprints grown by its body's radius, less a little).
  static bool insideFurniture(Vec3 p) {
    using namespace scenes::station;
    auto inside = [&](Vec3 centre, Vec3 size) {
      const float gx = size.x / 2 + 0.2f, gz = size.z / 2 + 0.2f;
      return std::abs(p.x - centre.x) < gx && std::abs(p.z - centre.z) < gz;
    };
    for (const Vec3& shelf : kShelfPos)
      if (inside(shelf, kShelfSize)) return true;
    return inside(kCounterPos, kCounterSize);
  }
  // Steps the station while watching every customer's feet; counts the frames on which one
  // stood in the furniture.
  int furnitureFrames = 0;
  void watchFeet() {
    for (CustomerHandler* c : customers())
      if (insideFurniture(c->transform().position())) ++furnitureFrames;
  }

  // Walks the player along the navigation mesh to the spot, as `walk-to` does.
  void walkTo(Vec3 spot) {
    app::PlayerDriver driver;
    driver.start(controller(), spot);
    app::PlayerDriver::Walk w = app::PlayerDriver::Walk::Walking;
    for (int i = 0; i < 60 * 60 && w == app::PlayerDriver::Walk::Walking; ++i) {
      w = driver.step(kFrame, kFrame);
      rt.step(kFrame);
    }
    driver.stop();
    rt.step(kFrame);
    ASSERT_EQ(w, app::PlayerDriver::Walk::Arrived) << "the player did not get to " << spot.x << ", " << spot.z;
  }
  void lookAt(Vec3 target) {
    controller().lookAt(target);
    run(0.1);
  }
  // Faces the middle of the customer's body.
  void faceCustomer(const CustomerHandler& c) { lookAt(c.transform().position() + Vec3{0, 1.1f, 0}); }

  // The goods of the sale lying on the counter now.
  std::vector<GameObject*> goodsOnCounter() const {
    std::vector<GameObject*> out;
    for (GameObject* go : rt.objects())
      if (go->name() == "ShopItem" && go->activeInHierarchy()) out.push_back(go);
    return out;
  }
  // Aims at a good and presses scan, then waits out the beep.
  void scan(GameObject* good) {
    lookAt(good->transform().position());
    ASSERT_TRUE(shown("BarcodeScanBtn")) << "the scan button shows for a good under the aim";
    ASSERT_TRUE(press("BarcodeScanBtn"));
    run(0.6);
  }

  // Behind the counter, aimed at the customer, the serve button pressed.
  void serve(const CustomerHandler& c) {
    if (!aim().counter) walkTo(kServeSpot);
    if (HasFatalFailure()) return;
    faceCustomer(c);
    ASSERT_TRUE(shown("CustomerIntercationBtn")) << "the serve button shows for the customer at the counter";
    ASSERT_TRUE(press("CustomerIntercationBtn"));
  }
  // Takes the scanner if needed and scans every good on the counter.
  void scanAll() {
    if (!scanner().barcodepick) {
      ASSERT_TRUE(press("BarCodeScannerBtn"));
    }
    for (GameObject* good : goodsOnCounter()) {
      scan(good);
      if (HasFatalFailure()) return;
    }
  }

  // Runs until a customer holds the counter place, at most `seconds`.
  CustomerHandler* waitForCounter(double seconds) {
    CustomerHandler* c = nullptr;
    runUntil([&] { return (c = atPlace(1)) != nullptr; }, seconds);
    return c;
  }
};

}  // namespace station_test
