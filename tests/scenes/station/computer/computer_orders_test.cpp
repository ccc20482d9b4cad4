// Orders placed on an open computer after the task chain: the refusals with their warning
// lines, the bounds that are just met, and which warnings clear themselves.
#include <utility>
#include <vector>

#include "tests/scenes/station/computer/computer_fixture.h"

namespace station_test {
namespace {

// One row of the order table: the prefs to start from, the buttons to press, and the warning,
// prefs and truck expected afterwards. The three numbers are checked in every row, so a key that a
// row doesn't set is expected to read 0.
struct OrderCase {
  const char* name;
  std::vector<std::pair<const char*, int>> keys;
  const char* submenu;  // the menu button that opens the order's panel, if any
  const char* submenuBack;
  const char* order;    // the button pressed
  const char* warning;
  // True when the warning is gone 3.1 s after the press, false when it must still read the same by
  // then.
  bool clearsItself;
  int coins, shopstock, petrol;  // after the press
  bool truck;
};

// Written before each row's own keys, so a row can take a step back: FirstStockIsSetToTwo sets
// thirdTask and AllTask to 0 again.
const Presets kChainDone = {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1},
                            {"SecondTask", 1},     {"thirdTask", 1},   {"AllTask", 1}};

// Stock costs 50 coins and adds 2 up to 10: from 8 it just fits, from 9 it would make 11. Gas
// costs 2 a unit up to 100: 25 units need 50 coins, and 75 + 25 fits while 76 + 25 = 101 does not.
// An accepted gas order leaves coins and petrol as they were, since both change on delivery. The
// first stock order of the chain sets the stock to 2 whatever it was, here 7.
const OrderCase kCases[] = {
    {"StockAtNineIsFull", {{"Coins", 500}, {"shopstock", 9}}, "StockBtn", "StockBackBtn", "StockOrderBtn",
     "Your Stock Is Already Full", false, 500, 9, 0, false},
    {"StockAtTenIsFull", {{"Coins", 500}, {"shopstock", 10}}, "StockBtn", "StockBackBtn", "StockOrderBtn",
     "Your Stock Is Already Full", false, 500, 10, 0, false},
    {"StockAtEightWithFiftyCoinsFills", {{"Coins", 50}, {"shopstock", 8}}, "StockBtn", "StockBackBtn", "StockOrderBtn",
     "Stock Is Purchase Succesfully", false, 0, 10, 0, false},
    {"StockShortOfCoins", {{"Coins", 49}, {"shopstock", 4}}, "StockBtn", "StockBackBtn", "StockOrderBtn", "Not Enough Coins", true,
     49, 4, 0, false},
    {"FirstStockIsSetToTwo", {{"thirdTask", 0}, {"AllTask", 0}, {"Coins", 500}, {"shopstock", 7}}, "StockBtn",
     "StockBackBtn", "StockOrderBtn", "", false, 450, 2, 0, false},
    {"GasShortOfCoins", {{"Coins", 49}, {"petrol", 10}}, "GasBtn", "PetrolBackBtn", "PetrolOrder25", "Not Enough Coins", true, 49, 0,
     10, false},
    {"GasCoinsAndRoomJustEnough", {{"Coins", 50}, {"petrol", 75}}, "GasBtn", "PetrolBackBtn", "PetrolOrder25",
     "Gas Truck Is Arrive in 30 to 50 sec", true, 50, 0, 75, true},
    {"GasTankAboveAHundred", {{"Coins", 500}, {"petrol", 76}}, "GasBtn", "PetrolBackBtn", "PetrolOrder25", "Not Enough Capicty", true,
     500, 0, 76, false},
    // The capacity check adds the order to the tank without wrapping past the int range.
    {"GasTankAtTheIntLimit", {{"Coins", 500}, {"petrol", 2147483647}}, "GasBtn", "PetrolBackBtn", "PetrolOrder25",
     "Not Enough Capicty", true, 500, 0, 2147483647, false},
    {"GasCoinsAreTestedFirst", {{"Coins", 10}, {"petrol", 90}}, "GasBtn", "PetrolBackBtn", "PetrolOrder25", "Not Enough Coins", true,
     10, 0, 90, false},
    {"DustBinBoughtOnce", {{"Coins", 500}}, nullptr, nullptr, "BasketBtn", "Already Purchased", true, 500, 0, 0, false},
    {"ScannerBoughtOnce", {{"Coins", 500}}, nullptr, nullptr, "BacodeBtn", "Already Purchased", true, 500, 0, 0, false},
};

// Adds only the table parameter; the walking, opening and truck helpers come from ComputerTest.
class ComputerOrderTest : public ComputerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ComputerOrderTest, AnOrderIsPlacedOrRefusedWithItsWarning) {
  const OrderCase& c = GetParam();
  for (auto& [key, value] : kChainDone) Prefs::SetInt(key, value);
  // Must follow the chain's keys, as the later write wins, and come before load() so that the
  // scene starts from these values.
  for (auto& [key, value] : c.keys) Prefs::SetInt(key, value);
  load();
  // The player is put straight into the counter zone, because the walk there is no part of what
  // this test checks.
  player().transform().setPosition({scenes::station::kCounterZoneCenter.x, 0.05f, scenes::station::kCounterZoneCenter.z});
  openComputer();
  if (c.submenu) {
    ASSERT_TRUE(press(c.submenu));
  }
  // Counted after the submenu is open, so the sounds of getting this far stay out of the
  // comparison below.
  const int clicks = audio().starts("ComputerClip");
  // A step of the task chain also closes the computer, with its own click.
  const bool chainStep = Prefs::GetInt("thirdTask") == 0;
  // The chain flag has to be read before this press, because the order itself sets thirdTask to 1.
  ASSERT_TRUE(press(c.order));
  EXPECT_EQ(audio().starts("ComputerClip"), clicks + (chainStep ? 2 : 1)) << "every order answers with the click";
  EXPECT_EQ(warning(), c.warning);
  EXPECT_EQ(Prefs::GetInt("Coins"), c.coins);
  EXPECT_EQ(Prefs::GetInt("shopstock"), c.shopstock);
  EXPECT_EQ(Prefs::GetInt("petrol"), c.petrol);
  EXPECT_EQ(truck() != nullptr, c.truck);
  // Just past the 3 s after which a passing warning is cleared.
  run(3.1);
  EXPECT_EQ(warning(), c.clearsItself ? "" : c.warning) << "cleared after 3 s, or kept until the computer closes";
  // The chain has already closed the computer here, so there is no Back button left to press.
  if (chainStep) {
    EXPECT_FALSE(shown("ComputerPannel"));
    return;
  }
  // An accepted gas order closes its own panel, so the submenu's Back button is pressed only when
  // it is still on show.
  if (c.submenuBack && shown(c.submenuBack)) {
    ASSERT_TRUE(press(c.submenuBack));
  }
  ASSERT_TRUE(press("ComputerBackBtn"));
  EXPECT_EQ(warning(), "");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Orders, ComputerOrderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A player on the truck's road halts it until they step away; at the tank nothing they do
// releases it before the refill.
TEST_F(ComputerTest, TheTruckHaltsForThePlayerButNotOnceItStandsForTheRefill) {
  for (auto& [key, value] : kChainDone) Prefs::SetInt(key, value);
  load({{"Coins", 500}});
  // Called directly, without the screen, since only the truck's drive matters here; 10 units need
  // 20 coins of the 500.
  computer().orderPetrol(10);
  ASSERT_NE(truck(), nullptr);
  // On the truck's way, which runs towards larger z. The truck is let come to z 85 first, then
  // gets 3 s to stop before z 100.
  player().transform().setPosition({104, 0.05f, 100});
  ASSERT_TRUE(runUntil([&] { return truck()->transform().position().z > 85; }, 60)) << "the truck did not come";
  run(3);
  const Vec3 halted = truck()->transform().position();
  EXPECT_LT(halted.z, 100) << "it stops short of the player";
  run(2);
  EXPECT_LT(Distance(truck()->transform().position(), halted), 0.01f) << "held while the player stands there";
  EXPECT_FALSE(truck()->GetComponent<AudioSource>()->isActiveAndEnabled()) << "engine off";

  // Nine units to the side at the same z, which is enough to clear the way.
  player().transform().setPosition({95, 0.05f, 100});
  run(2);
  EXPECT_GT(Distance(truck()->transform().position(), halted), 1.0f) << "on again once the player stepped away";

  ASSERT_TRUE(runUntil([&] { return truckManager()->Reach; }, 60));
  run(2);
  const Vec3 parked = truck()->transform().position();
  // A point 6 units ahead of the truck's position along its heading, where a player would halt it
  // on the road.
  const Vec3 nose = parked + truck()->transform().forward() * 6.0f;
  player().transform().setPosition({nose.x, 0.05f, nose.z});
  run(1);
  // Stepping away set the truck going again on the road; at the tank the same move must not.
  player().transform().setPosition({95, 0.05f, 125});
  run(3);
  EXPECT_LT(Distance(truck()->transform().position(), parked), 0.01f) << "waiting at the tank, whatever the player does";
  EXPECT_TRUE(truckManager()->GasFillingStart);
}

}  // namespace
}  // namespace station_test
