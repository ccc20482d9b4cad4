// A trash bag in hand keeps its button up wherever the player looks; the buttons of what the
// player then aims at (the pole, the tank's tap for a waiting truck, the fuel pipe) show
// beside it and take the press. Played through the buttons on the real station, walking on
// the walkable ground.
#include <algorithm>
#include <limits>
#include <vector>

#include "game/core/station/player_raycast_manager.h"
#include "tests/scenes/station/computer/computer_fixture.h"

namespace station_test {
namespace {

using scenes::station::kPolePos;
using scenes::station::kTapPos;

// The chain done and the pole off (no cars), five pieces of counted trash on the ground.
const Presets kOpenWithTrash = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1},
                                {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1},   {"firsttimepole", 1},
                                {"Trash", 5},          {"petrol", 20},     {"Coins", 500}};

class CarriedBag : public ComputerTest {
 protected:
  PlayerRaycastManager& aim() { return *PlayerRaycastManager::instance; }
  GameObject* nearestPiece() {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* go : rt.objects()) {
      if (!go->CompareTag("Trash") || !go->activeInHierarchy()) continue;
      const float d = Distance(go->transform().position(), player().transform().position());
      if (d < bestDistance) best = go, bestDistance = d;
    }
    return best;
  }
  // Both the bag's button and `button` are up, and `button` takes a tap at its centre.
  void expectBesideTheBag(const char* button) {
    EXPECT_TRUE(shown("TrashBagBtn"));
    ASSERT_TRUE(shown(button));
    const auto pressable = ui::EventSystem::get().pressableButtons();
    for (const char* name : {"TrashBagBtn", button})
      EXPECT_NE(std::find(pressable.begin(), pressable.end(), name), pressable.end()) << name << " is covered";
  }
};

TEST_F(CarriedBag, TheBagsButtonCoversNeitherThePoleNorTheTapNorThePipe) {
  Random::seed(11);
  load(kOpenWithTrash);

  // Gas ordered at the computer, so a truck will wait at the tap.
  ASSERT_TRUE(walkOnGround({64, 0, 140.5f})) << "behind the counter";
  openComputer();
  ASSERT_TRUE(press("GasBtn"));
  ASSERT_TRUE(press("PetrolOrder25"));
  ASSERT_TRUE(press("ComputerBackBtn"));
  run(0.8);

  // Five pieces into the basket make a bag; the bag picked up.
  for (int i = 0; i < 5; ++i) {
    GameObject* piece = nearestPiece();
    ASSERT_NE(piece, nullptr);
    Handle<GameObject> h(piece);
    ASSERT_TRUE(walkUpTo(piece->transform().position(), 1.5f)) << "piece " << i;
    lookAt(piece->transform().position());
    ASSERT_TRUE(press("TrashPickBtn")) << "piece " << i;
    ASSERT_TRUE(runUntil([&] { return !h; }, 1));
  }
  GameObject* bag = aim().TrashBag.get();
  ASSERT_NE(bag, nullptr) << "five pieces make a bag";
  lookAt(bag->transform().position());
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.3);
  ASSERT_TRUE(aim().TrashBagPick) << "the bag is carried";
  ASSERT_TRUE(runUntil([&] { return truckManager() && truckManager()->Reach; }, 90)) << "the truck waits at the tap";

  // The pole: switched with the bag in hand.
  ASSERT_TRUE(walkUpTo(kPolePos, 2.2f));
  lookAt(find("Pole")->transform().position());
  expectBesideTheBag("PoleBtn");
  ASSERT_TRUE(press("PoleBtn"));
  run(0.6);
  EXPECT_EQ(Prefs::GetInt("Handle"), 1);
  EXPECT_TRUE(aim().TrashBagPick);

  // The tap, for the waiting truck.
  ASSERT_TRUE(walkUpTo(kTapPos, 1.4f));
  lookAt(kTapPos);
  expectBesideTheBag("GasTankTap");
  ASSERT_TRUE(press("GasTankTap"));
  EXPECT_EQ(audio().starts("TapOpen"), 1);
  EXPECT_TRUE(aim().TrashBagPick);

  // The pipe: taking it puts the bag down first, as a hand holds one thing at a time.
  const Vec3 pipe = find("PetrolPipe")->transform().position();
  ASSERT_TRUE(walkUpTo(pipe, 1.5f));
  lookAt(pipe);
  expectBesideTheBag("PertolPipeBtn");
  ASSERT_TRUE(press("PertolPipeBtn"));
  run(0.7);
  EXPECT_TRUE(aim().petrolpipepick);
  EXPECT_FALSE(aim().TrashBagPick);
}

}  // namespace
}  // namespace station_test
