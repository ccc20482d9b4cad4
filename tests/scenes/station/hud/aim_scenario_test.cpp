// The aim in the real station: walking up to the pole and the computer, what the crosshair
// and the action button show, and the action key pressing the button on show.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/core/colour_vision.h"
#include "game/core/station/player_raycast_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {
namespace {

using scenes::station::kComputerPos;
using scenes::station::kCounterZoneCenter;
using scenes::station::kPolePos;

class AimScenarioTest : public StationTest {
 protected:
  void SetUp() override {
    load({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
          {"thirdTask", 1}, {"AllTask", 1}});
  }
  PlayerRaycastManager& aim() { return *PlayerRaycastManager::instance; }
  ui::Image& crossHair() { return *aim().CrossHair; }
  // Stands the player at `feet` looking at `target`, then lets a few frames pass.
  void standAndLook(Vec3 feet, Vec3 target) {
    GameObject* player = find("Player");
    player->transform().setPosition(feet);
    player->GetComponent<kits::FirstPersonController>()->lookAt(target);
    run(0.1);
  }
  void frame() {
    rt.step(kFrame);
    Input::endFrame();
  }
};

TEST_F(AimScenarioTest, LookingAtThePoleShowsAGreenCrossHairAndThePoleButton) {
  const Vec3 poleBox = find("Pole")->transform().position();
  standAndLook(kPolePos + Vec3{2.2f, 0.05f, 0}, poleBox);
  EXPECT_TRUE(shown("PoleBtn"));
  EXPECT_EQ(crossHair().color, PlayerRaycastManager::kGreen);
  EXPECT_EQ(crossHair().GetComponent<ui::RectTransform>()->sizeDelta, PlayerRaycastManager::kCrossHairSize);
  std::vector<std::string> actions;
  for (GameObject* b : aim().actionButtons())
    if (b->activeInHierarchy()) actions.push_back(b->name());
  EXPECT_EQ(actions, std::vector<std::string>{"PoleBtn"}) << "one action button at a time";
  const auto pressable = ui::EventSystem::get().pressableButtons();
  EXPECT_NE(std::find(pressable.begin(), pressable.end(), "PoleBtn"), pressable.end()) << "nothing covers it";

  // Turning away to the empty sky takes the button down again.
  standAndLook(kPolePos + Vec3{2.2f, 0.05f, 0}, kPolePos + Vec3{40, 30, 0});
  EXPECT_FALSE(shown("PoleBtn"));
  EXPECT_EQ(crossHair().color, PlayerRaycastManager::kRed);
}

// In the colour-vision mode the aim reads blue and twice as big on the pole, orange and
// plain on the sky: no red against green, and a shape to go by.
TEST_F(AimScenarioTest, TheColourVisionModeAimsInBlueAndOrangeWithASizeChange) {
  ColourVision::Set(true);
  const Vec3 poleBox = find("Pole")->transform().position();
  standAndLook(kPolePos + Vec3{2.2f, 0.05f, 0}, poleBox);
  EXPECT_TRUE(shown("PoleBtn"));
  EXPECT_EQ(crossHair().color, ColourVision::kYes);
  EXPECT_FLOAT_EQ(crossHair().transform().localScale().x, 2.0f);
  standAndLook(kPolePos + Vec3{2.2f, 0.05f, 0}, kPolePos + Vec3{40, 30, 0});
  EXPECT_EQ(crossHair().color, ColourVision::kNo);
  EXPECT_FLOAT_EQ(crossHair().transform().localScale().x, 1.0f);
}

TEST_F(AimScenarioTest, TheActionKeySwitchesThePoleItIsAimedAt) {
  standAndLook(kPolePos + Vec3{2.2f, 0.05f, 0}, find("Pole")->transform().position());
  ASSERT_TRUE(shown("PoleBtn"));
  Input::setKey(Key::E, true);
  frame();
  Input::setKey(Key::E, false);
  frame();
  run(0.6);
  EXPECT_EQ(Prefs::GetInt("Handle"), 1);
  EXPECT_EQ(taskLine(), "Now Customers And Vehicles Are Coming To Your GasStation");
}

TEST_F(AimScenarioTest, TheComputerAnswersOnlyFromBehindTheCounter) {
  // In front of the counter: too far round, and not in the zone.
  standAndLook({kComputerPos.x + 1.5f, 0.05f, 135.5f}, kComputerPos);
  EXPECT_FALSE(shown("ComputerBtn"));
  EXPECT_FALSE(aim().counter);

  standAndLook({kCounterZoneCenter.x, 0.05f, kCounterZoneCenter.z}, kComputerPos);
  EXPECT_TRUE(aim().counter);
  EXPECT_TRUE(shown("ComputerBtn"));
  EXPECT_EQ(crossHair().color, PlayerRaycastManager::kGreen);
  EXPECT_TRUE(shown("BarCodeScannerBtn")) << "the bought scanner is the tool behind the counter";
  EXPECT_FALSE(shown("BasketButton"));

  ASSERT_TRUE(press("ComputerBtn"));
  EXPECT_TRUE(shown("ComputerPannel"));
}

TEST_F(AimScenarioTest, EveryActionButtonIsBoundToItsAction) {
  const std::pair<const char*, const char*> bindings[] = {
      {"ComputerBtn", "ComputerManager.computerPannelFun"},
      {"TrashPickBtn", "PlayerRaycastManager.TrashPick"},
      {"CustomerIntercationBtn", "PlayerRaycastManager.CustomerInterction"},
      {"BarcodeScanBtn", "PlayerRaycastManager.ScanItem"},
      {"PertolPipeBtn", "PlayerRaycastManager.PetrolPipepickup"},
      {"GasTankTap", "PlayerRaycastManager.RotateTap"},
      {"PoleBtn", "GamePlayHandler.pole"},
      {"TrashBagBtn", "PlayerRaycastManager.TrashBagPickcLICK"},
      {"WaterGunBtn", "PlayerRaycastManager.waterGunBtnClick"},
      {"VendingBtn", "PlayerRaycastManager.VendingMachineCollect"},
  };
  for (auto& [button, target] : bindings) {
    auto names = find(button)->GetComponent<ui::Button>()->onClick.boundNames();
    EXPECT_NE(std::find(names.begin(), names.end(), target), names.end()) << button << " should call " << target;
  }
}

}  // namespace
}  // namespace station_test
