// The real station with the wash in play: a player who walks the navigation mesh as the
// scripted player does, looks about at a human rate, and presses the HUD's buttons; and
// the wash car the spawner sends, found as it arrives.
#pragma once

#include <functional>

#include "app/script/player_driver.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/fuel/car_manager.h"
#include "game/wash/car_washhandler.h"
#include "kits/mesh_paint/change_counter.h"
#include "kits/touch_controls/first_person_controller.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {

// A station open for business whose wash can be bought: the chain done, the pole on.
inline const Presets kOpenStation = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1},
                                     {"BarCodeOrder", 1},   {"SecondTask", 1},  {"thirdTask", 1},
                                     {"AllTask", 1},        {"firsttimepole", 1}, {"Handle", 1},
                                     {"petrol", 50},        {"FirstTimeCoin", 1}};

class WashTest : public StationTest {
 protected:
  void start(Presets extra) {
    for (auto& [key, value] : kOpenStation) Prefs::SetInt(key, value);
    load(extra);
    walker = find("Player")->GetComponent<kits::FirstPersonController>();
    aim = PlayerRaycastManager::instance.get();
    wash = CarWashhandler::instance.get();
    ASSERT_TRUE(walker && aim && wash);
  }

  // Along the navigation mesh, as scripted play walks.
  bool walkTo(Vec3 goal, double seconds = 40) {
    app::PlayerDriver driver;
    driver.start(*walker, goal);
    app::PlayerDriver::Walk w = app::PlayerDriver::Walk::Walking;
    for (double s = 0; s < seconds && w == app::PlayerDriver::Walk::Walking; s += kFrame) {
      w = driver.step(kFrame, kFrame);
      rt.step(kFrame);
    }
    driver.stop();
    rt.step(kFrame);
    if (w != app::PlayerDriver::Walk::Arrived) {
      Vec3 p = playerPos();
      ADD_FAILURE() << "the walk to " << goal.x << " " << goal.z << " stopped at " << p.x << " " << p.z;
    }
    return w == app::PlayerDriver::Walk::Arrived;
  }
  // Turns the view steadily by `right` and `up` degrees over `seconds`.
  void look(float right, float up, double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      walker->setLookInput({right / frames, up / frames});
      rt.step(kFrame);
    }
  }
  void face(Vec3 point) {
    walker->lookAt(point);
    rt.step(kFrame);
  }
  Vec3 playerPos() const { return walker->transform().position(); }

  // The wash car on the road, or null.
  CarManager* washCar() const {
    for (GameObject* go : rt.objects())
      if (auto* m = go->GetComponent<CarManager>(); m && m->WashingCar && m->isActiveAndEnabled()) return m;
    return nullptr;
  }
  // Waits for a wash car to stand in the bay with its driver out and its countdown running.
  CarManager* waitForWashCar(double seconds = 120) {
    runUntil([&] { return washCar() && washCar()->Gasstationstop; }, seconds);
    run(1.5);
    return washCar();
  }
  kits::ChangeCounter* counterOf(CarManager& car) const {
    Transform* body = car.transform().Find("CarBody");
    return body ? body->gameObject().GetComponent<kits::ChangeCounter>() : nullptr;
  }
  float progress() const { return wash->FillImg ? wash->FillImg->fillAmount : -1; }
  int coins() const { return Prefs::GetInt("Coins"); }

  kits::FirstPersonController* walker = nullptr;
  PlayerRaycastManager* aim = nullptr;
  CarWashhandler* wash = nullptr;
};

}  // namespace station_test
