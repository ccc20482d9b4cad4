// The station with a player who walks behind the counter to the computer and presses its
// buttons, and reads of the gas truck an order creates.
#pragma once

#include <string>

#include "game/fuel/gas_truck_manager.h"
#include "game/shop/computer_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "kits/vehicle/vehicle_ai.h"
#include "scenes/station/layout.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {

class ComputerTest : public StationTest {
 protected:
  GameObject& player() { return *find("Player"); }
  kits::FirstPersonController& controller() { return *player().GetComponent<kits::FirstPersonController>(); }

  // Walks the player on the ground to (x, z), as the joystick would, facing the way.
  void walkTo(float x, float z) {
    const Vec3 goal{x, 0, z};
    for (int i = 0; i < 60 * 30; ++i) {
      Vec3 at = player().transform().position();
      Vec3 flat{goal.x - at.x, 0, goal.z - at.z};
      if (flat.length() < 0.4f) break;
      controller().lookAt(at + flat + Vec3{0, scenes::station::kPlayerEyeHeight, 0});
      controller().setMoveInput({0, 1});
      rt.step(kFrame);
    }
    controller().setMoveInput({0, 0});
    rt.step(kFrame);
    Vec3 at = player().transform().position();
    ASSERT_LT((Vec3{at.x, 0, at.z} - goal).length(), 0.6f) << "the player did not get to " << x << ", " << z;
  }
  // From the forecourt through the shop door to the space behind the counter.
  void walkBehindTheCounter() {
    walkTo(59, 124);
    walkTo(59, 134);
    walkTo(60, 139.5f);
    walkTo(64, 139.5f);
  }
  void lookAt(Vec3 target) {
    controller().lookAt(target);
    run(0.1);
  }
  // Behind the counter, aimed at the computer, its action button pressed: the screen opens.
  void openComputer() {
    lookAt(scenes::station::kComputerPos);
    ASSERT_TRUE(shown("ComputerBtn")) << "the computer answers from behind the counter";
    ASSERT_TRUE(press("ComputerBtn"));
    run(0.8);  // the menu buttons' scale-in
    ASSERT_TRUE(shown("ComputerPannel"));
  }
  std::string warning() const { return handler().WarningText->text; }
  ComputerManager& computer() { return *ComputerManager::insatnce; }
  GameObject* truck() { return computer().GasTruck.get(); }
  GasTruckManager* truckManager() { return truck() ? truck()->GetComponent<GasTruckManager>() : nullptr; }
};

}  // namespace station_test
