// A straight test road for the fuel service: cars start at the south end, drive north
// through the pump zone and leave through "EndPos". The HUD's markers and panels, the task
// line and the fuel pipe are plain objects the managers are pointed at, so each test reads
// what a player would see.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_markers.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/core/hud/uihandler.h"
#include "game/fuel/car_in_out.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/car_sensor.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/fuel/gas_station_manager.h"
#include "game/fuel/path_handler.h"
#include "game/fuel/trash_hook.h"
#include "kits/vehicle/vehicle_ai.h"

namespace fuel_test {

using namespace engine;

inline constexpr float kFrame = 0.02f;  // one physics step a frame
inline constexpr float kPumpZ = 40;     // centre of the pump zone
inline constexpr float kEndZ = 120;     // centre of the "EndPos" zone

// The parts of a test car, found by name below its root.
struct CarParts {
  GameObject* root = nullptr;
  CarManager* visit = nullptr;
  kits::VehicleAI* ai = nullptr;
  CarInOut* driver = nullptr;
  GameObject* door = nullptr;
  GameObject* flap = nullptr;
  static CarParts of(GameObject* root);
};

// The driver's clips: out (door opens, Idle at the end), standing, in (door shuts, Drive at
// the end), seated for the drive.
std::shared_ptr<const AnimatorController> driverController();
std::shared_ptr<const AnimatorController> nozzleController();
// A car: kinematic body tagged "Car", a trigger sensor ahead of its nose, the driver, door,
// filler flap, timer bubble and nozzle, driving north along x = 0.
ObjectTemplate carTemplate(const std::string& name, bool washCar = false);

class FuelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps until `done` holds or `seconds` of game time passed; true if it held.
  bool stepUntil(const std::function<bool()>& done, float seconds);
  void run(float seconds) { rt.runFor(seconds, kFrame); }
  float now() const { return Time::time(); }

  // A car placed on the road at `z`, its visit switched on as the spawner does.
  CarParts placeCar(float z, bool washCar = false);
  // A car on the road that has arrived at the pump and whose driver stands outside.
  CarParts carWaitingAtPump();
  // A wash car's stop zone on the road, `length` metres along it from z 70.
  void placeWashZone(float length);

  int pref(std::string_view key) const { return Prefs::GetInt(key); }
  int horns() const;
  std::string task() const { return taskText->text; }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
  GasStationManager* pump = nullptr;
  CarSpawnHandler* spawner = nullptr;
  PathHandler* path = nullptr;
  GameObject* player = nullptr;
  GameObject* petrolPipe = nullptr;
  ui::Text* taskText = nullptr;
  GameObject* carWaitingImg = nullptr;
  ui::Image* carWaitingFill = nullptr;
  GameObject* washCarWaitingImg = nullptr;
  GameObject* touchControls = nullptr;
  ui::Canvas* navigationCanvas = nullptr;
  GameObject* fillPanel = nullptr;
  GameObject* offerPanel = nullptr;
  GameObject* coinPopup = nullptr;
  ui::Text* coinPopupText = nullptr;
  ui::Text* gasOrder = nullptr;
  ui::Text* gasFilled = nullptr;
  std::vector<GameObject*> amountMarks;
};

}  // namespace fuel_test
