// The task chain through the computer, as a player plays it: behind the counter, the
// computer's button, the orders, and the first gas delivery by truck through the tap.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "game/fuel/gas_station_manager.h"
#include "tests/scenes/station/computer/computer_fixture.h"

namespace station_test {
namespace {

using scenes::station::kTapPos;

TEST_F(ComputerTest, TheChainIsPlayedOnTheComputerUpToTheFirstGasDelivery) {
  load({{"FirstAnimation", 1}});
  ASSERT_EQ(Prefs::GetInt("Coins"), 500) << "the first-run grant";
  walkBehindTheCounter();

  // 1. The dust bin.
  openComputer();
  EXPECT_EQ(audio().starts("ComputerClip"), 2) << "the chain's close at scene start, then the open";
  EXPECT_FLOAT_EQ(find("StockBtn")->transform().localScale().x, 1.0f) << "the slowest menu button is in";
  EXPECT_FALSE(clickable(1)) << "only the current step's order can be placed";
  ASSERT_TRUE(press("BasketBtn"));
  EXPECT_EQ(Prefs::GetInt("BasketOrder"), 1);
  EXPECT_EQ(Prefs::GetInt("Coins"), 495);
  EXPECT_EQ(taskLine(), std::string(GamePlayHandler::kTaskPrefix) + "Go and Pick Trash To Clean Your Gas Station");
  run(0.8);
  EXPECT_FALSE(shown("ComputerPannel")) << "the chain closes the computer";

  // The first bag thrown into the bin ends the trash step.
  Prefs::SetInt("FirstTask", 1);
  handler().UpdateTask();

  // 2. The scanner.
  openComputer();
  ASSERT_TRUE(press("BacodeBtn"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 490);
  EXPECT_EQ(Prefs::GetInt("BarCodeOrder"), 1);
  EXPECT_EQ(Prefs::GetInt("SecondTask"), 1);
  EXPECT_TRUE(shown("ShopBarCode"));
  EXPECT_FALSE(highlight(1)->activeSelf());
  EXPECT_EQ(taskLine(), std::string(GamePlayHandler::kTaskPrefix) + "Go To Computer and Order ShopStock");

  // 3. The first shop stock.
  run(0.8);
  openComputer();
  ASSERT_TRUE(press("StockBtn"));
  ASSERT_TRUE(shown("StockPannel"));
  ASSERT_TRUE(press("StockOrderBtn"));
  EXPECT_EQ(Prefs::GetInt("Coins"), 440);
  EXPECT_EQ(Prefs::GetInt("shopstock"), 2);
  EXPECT_EQ(Prefs::GetInt("thirdTask"), 1);
  EXPECT_EQ(Prefs::GetInt("currentstock"), 1);
  EXPECT_EQ(Prefs::GetInt("rp"), 20);
  EXPECT_EQ(taskLine(), std::string(GamePlayHandler::kTaskPrefix) + "Go To Computer and Order Gas");

  // 4. Gas: the order makes the truck; nothing is paid yet.
  run(0.8);
  openComputer();
  ASSERT_TRUE(press("GasBtn"));
  ASSERT_TRUE(shown("PetrolPannel"));
  run(0.1);
  const std::vector<std::string> pressable = ui::EventSystem::get().pressableButtons();
  for (const char* quantity : {"PetrolOrder10", "PetrolOrder25", "PetrolOrder50"})
    EXPECT_NE(std::find(pressable.begin(), pressable.end(), quantity), pressable.end())
        << quantity << ": every quantity can be ordered at the chain's gas step";
  ASSERT_TRUE(press("PetrolOrder25"));
  EXPECT_EQ(warning(), "Gas Truck Is Arrive in 30 to 50 sec");
  EXPECT_FALSE(shown("PetrolPannel"));
  ASSERT_NE(truck(), nullptr);
  EXPECT_FALSE(find("GasBtn")->GetComponent<ui::Button>()->interactable) << "one order at a time";
  EXPECT_FALSE(highlight(3)->activeSelf());
  EXPECT_EQ(Prefs::GetInt("Coins"), 440);
  ASSERT_TRUE(press("ComputerBackBtn"));
  EXPECT_EQ(warning(), "") << "closing the computer clears the warning";
  run(0.8);
  EXPECT_FALSE(shown("ComputerPannel"));
  EXPECT_TRUE(shown("TruckDistance"));
  EXPECT_EQ(find("DistanceText")->GetComponent<ui::Text>()->text.back(), 'm');

  // The truck drives to the tank's stop and waits there.
  ASSERT_TRUE(runUntil([&] { return truckManager() && truckManager()->Reach; }, 90)) << "the truck never arrived";
  EXPECT_EQ(taskLine(), "GasTruck Has Arrive Go And Open Tap To re-Fill Gas");
  EXPECT_TRUE(shown("TapCollider"));
  EXPECT_TRUE(shown("GasPipe"));
  EXPECT_EQ(guideTarget(), "Tap");
  run(1.0);
  EXPECT_FALSE(shown("TruckDistance"));
  EXPECT_GT(find("DistanceImg")->GetComponent<ui::Image>()->fillAmount, 0.5f);
  const Vec3 parked = truck()->transform().position();
  run(3.0);
  EXPECT_LT(Distance(truck()->transform().position(), parked), 0.01f) << "it waits for the tap";

  // 5. The tap: a whole turn in 2 s, then 15 steps of 0.5 s fill the tank.
  // Out of the shop, across the forecourt and past the waiting truck to the tap.
  walkTo(60, 139.5f);
  walkTo(59, 134);
  walkTo(59, 124);
  walkTo(101, 124);
  walkTo(101, kTapPos.z - 1.2f);
  lookAt(kTapPos);
  ASSERT_TRUE(shown("GasTankTap"));
  ASSERT_TRUE(press("GasTankTap"));
  EXPECT_EQ(audio().starts("TapOpen"), 1);
  EXPECT_FALSE(shown("TapCollider")) << "the tap cannot be opened twice";
  run(1.0);
  EXPECT_GT(Angle(find("Tap")->transform().localRotation(), Quat::identity()), 45.0f) << "the wheel is turning";
  run(1.05);
  EXPECT_TRUE(shown("GasFillingDisplay"));
  EXPECT_EQ(taskLine(), "");
  EXPECT_EQ(audio().starts("CarGasFilling"), 1) << "the refill sound";
  EXPECT_FALSE(shown("UnlockTrigeer"));
  run(7.3);
  EXPECT_EQ(Prefs::GetInt("petrol"), 0) << "not before the fifteenth step";
  EXPECT_GT(find("GasFilling")->GetComponent<ui::Image>()->fillAmount, 0.6f);
  run(0.3);
  EXPECT_EQ(Prefs::GetInt("petrol"), 25);
  EXPECT_EQ(Prefs::GetInt("Coins"), 440 - 2 * 25) << "paid on delivery, 2 a kilogram";
  EXPECT_EQ(Prefs::GetInt("AllTask"), 1);
  EXPECT_EQ(Prefs::GetInt("rp"), 50);
  EXPECT_EQ(taskLine(), std::string(GamePlayHandler::kTaskPrefix) + "Turn On GasStation Pole");
  EXPECT_EQ(guideTarget(), "PoleHandle");
  EXPECT_TRUE(shown("UnlockTrigeer")) << "the car wash can be bought now";
  EXPECT_TRUE(handler().PoleHandle->transform().GetChild(0)->gameObject().activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(clickable(i)) << "button " << i;
  EXPECT_FALSE(shown("GasFillingDisplay"));
  EXPECT_FALSE(shown("GasPipe"));

  // Two seconds later the truck drives off and is gone at the end of the road.
  run(1.8);
  EXPECT_LT(Distance(truck()->transform().position(), parked), 0.01f);
  run(1.0);
  EXPECT_GT(Distance(truck()->transform().position(), parked), 0.1f) << "off down the road";
  EXPECT_TRUE(runUntil([&] { return truck() == nullptr; }, 90)) << "the truck was not removed at the road's end";
}

}  // namespace
}  // namespace station_test
