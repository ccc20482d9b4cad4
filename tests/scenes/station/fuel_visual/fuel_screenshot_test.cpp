// Screenshots of the fuel service on the station: a car waiting at the pump with its timer
// bubble and the HUD's waiting marker, and the filling panel open while the player holds
// its button. Filling hides the bubble (the countdown ends when filling is accepted), so
// the two are two moments of one visit: the same seed, the same player, one run to each.
// With GS_KEEP_SHOTS naming a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/fuel/car_in_out.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/car_spawn_handler.h"
#include "kits/touch_controls/first_person_controller.h"
#include "tests/support/station_shot.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using test_support::around;
using test_support::object;

// Plays the player's part: takes the pipe at the pump, waits for the car to stand with its
// driver out, then (when asked to fill) aims at the tank, presses fill and holds the
// panel's button; it ends looking at the car.
class ServeTheCar : public engine::Component {
  GS_COMPONENT(ServeTheCar)
 public:
  bool fill = false;
  int step = 0;

  void Update() override {
    auto* walker = object("Player")->GetComponent<kits::FirstPersonController>();
    auto& ui = engine::ui::EventSystem::get();
    GameObject* car = CarSpawnHandler::instance ? CarSpawnHandler::instance->lastSpawned() : nullptr;
    switch (step) {
      case 0:
        // Filling needs the pipe in hand beside the pump; watching is done from further off.
        if (!fill) {
          object("Player")->transform().setPosition({57.5f, 0.05f, 90.0f});
          step = 2;
          break;
        }
        object("Player")->transform().setPosition({61.5f, 0.05f, 98.2f});
        walker->lookAt(object("PetrolPipe")->transform().position());
        step = 1;
        break;
      case 1:
        if (ui.click("PertolPipeBtn")) step = 2;
        break;
      case 2: {
        auto* visit = car ? car->GetComponent<CarManager>() : nullptr;
        if (!visit || !visit->Gasstationstop || !visit->driver()->GetComponent<engine::Rigidbody>()) break;
        walker->lookAt(car->transform().Find("CarTanki")->position());
        step = fill ? 3 : 5;
        break;
      }
      case 3:
        if (ui.click("PetrolFillBtn")) step = 4;
        break;
      case 4:
        if (!object("PetrolFillerPannel")->activeInHierarchy()) break;
        ui.press("PetrolFillButton");
        step = 5;
        break;
      case 5:
        // Filling: the nozzle in the open filler; waiting: the car under its bubble.
        walker->lookAt(fill ? car->transform().Find("CarTanki")->position() + Vec3{0.3f, 0.3f, 0}
                            : car->transform().position() + Vec3{0, 1.8f, 0});
        step = 6;
        break;
      default:
        break;
    }
  }
};
GS_NO_METHODS(ServeTheCar)

class FuelScreenshot : public test_support::StationShot {
 protected:
  FuelScreenshot() : StationShot("gs-fuel-visual") {}

  // Runs the window to the screenshot; false when no window can be opened here.
  bool shoot(double at, bool fill, const char* keepAs) {
    if (!start(test_support::openStationShot(7, dir, at, {{"firsttimepole", 1}, {"Handle", 1}, {"petrol", 60}})))
      return false;
    // The red sedan every time, whose paint the checks look for.
    GameObject* spawner = GameObject::Find("CarSpawnHandler");
    EXPECT_NE(spawner, nullptr);
    if (spawner)
      std::erase_if(spawner->GetComponent<CarSpawnHandler>()->Cars,
                    [](const engine::ObjectTemplate& t) { return t.name != "RedSedan"; });
    GameObject::Create("ServeTheCar")->AddComponent<ServeTheCar>()->fill = fill;
    return StationShot::shoot(keepAs);
  }
};

bool timerGreen(Color c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.5f; }
bool markerYellow(Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.35f; }
bool gasOrange(Color c) { return c.r > 0.75f && c.g > 0.4f && c.g < 0.7f && c.b < 0.3f; }
bool panelDark(Color c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f; }
bool holdRed(Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }

TEST_F(FuelScreenshot, ACarWaitsAtThePumpUnderItsTimerBubble) {
  if (!shoot(15.0, false, "fuel_car_waiting.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  GameObject* car = CarSpawnHandler::instance->lastSpawned();
  ASSERT_NE(car, nullptr);
  auto* visit = car->GetComponent<CarManager>();
  ASSERT_TRUE(visit->Gasstationstop) << "the car stands at the pump";
  ASSERT_TRUE(visit->TimerBG->activeInHierarchy());

  const Vec3 bubble = visit->TimerBG->transform().position();
  const engine::ui::Rect box = around(bubble, 40);
  EXPECT_GT(png.share(box, timerGreen), 0.08f) << "the countdown ring over the car";
  EXPECT_GT(png.share(box, [](Color c) { return std::max({c.r, c.g, c.b}) < 0.45f; }), 0.2f)
      << "on its dark disc";
  EXPECT_GT(png.share(engine::ui::ScreenRect(*object("CarWaitingImgFill")), markerYellow), 0.3f)
      << "the HUD's waiting marker";
  EXPECT_GT(png.share(around(car->transform().position() + Vec3{0, 0.65f, 0}, 20),
                      [](Color c) { return c.r > c.g + 0.15f && c.r > c.b + 0.15f; }),
            0.3f)
      << "the car's paint under the bubble";
}

TEST_F(FuelScreenshot, TheFillingPanelIsOpenWhileTheButtonIsHeld) {
  if (!shoot(16.2, true, "fuel_filling.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  ASSERT_TRUE(object("PetrolFillerPannel")->activeInHierarchy());
  engine::ui::Rect panel = engine::ui::ScreenRect(*object("PetrolFillerBack"));
  EXPECT_GT(png.share(panel, panelDark), 0.4f) << "the panel";
  engine::ui::Rect track = engine::ui::ScreenRect(*object("FillTrack"));
  const float filled = object("FillImage")->GetComponent<engine::ui::Image>()->fillAmount;
  ASSERT_GT(filled, 0.05f);
  engine::ui::Rect start{track.x + 2, track.y + 4, track.w * filled * 0.8f, track.h - 8};
  EXPECT_GT(png.share(start, gasOrange), 0.7f) << "the bar fills from the left";
  engine::ui::Rect rest{track.x + track.w * 0.9f, track.y + 4, track.w * 0.08f, track.h - 8};
  EXPECT_LT(png.share(rest, gasOrange), 0.1f) << "and not yet to the end";
  EXPECT_GT(png.share(engine::ui::ScreenRect(*object("PetrolFillButton")), holdRed), 0.4f) << "the hold button";
  EXPECT_FALSE(object("TouchControlsPanel")->activeInHierarchy());
}

}  // namespace
