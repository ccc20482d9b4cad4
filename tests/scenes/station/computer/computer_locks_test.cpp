// The computer's locked order buttons, pressed as a player presses them: each says why it
// is locked on the warning line (the task chain's turn, a purchase already made, a gas
// truck already on order), over the computer's screen and clear of its buttons, opens and
// buys nothing, and leaves the task line to read.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/layout.h"
#include "tests/scenes/station/computer/computer_fixture.h"

namespace station_test {
namespace {

struct LockCase {
  const char* name;
  std::vector<std::pair<const char*, int>> keys;
  const char* pressed;
  const char* says;
  const char* task;  // the task line, which the reason must not wipe
};

const LockCase kLocks[] = {
    {"GasBeforeItsStep", {}, "GasBtn", "Finish Your Current Task First", "Go To Computer and Order Dust Bin"},
    {"ScannerBeforeItsStep", {}, "BacodeBtn", "Finish Your Current Task First", "Go To Computer and Order Dust Bin"},
    {"StockBeforeItsStep", {{"BasketOrder", 1}, {"FirstTask", 1}}, "StockBtn", "Finish Your Current Task First",
     "Go To Computer and Order BarCodeScanner"},
    {"DustBinAlreadyBought", {{"BasketOrder", 1}, {"FirstTask", 1}}, "BasketBtn", "Already Purchased",
     "Go To Computer and Order BarCodeScanner"},
    {"ScannerAlreadyBought",
     {{"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1}},
     "BacodeBtn",
     "Already Purchased",
     "Go To Computer and Order ShopStock"},
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class ComputerLockTest : public ComputerTest, public ::testing::WithParamInterface<LockCase> {
 protected:
  // A tap on a locked button: the UI refuses the click, the game says why.
  void pressLocked(const std::string& name) {
    ASSERT_TRUE(shown(name));
    ASSERT_FALSE(find(name)->GetComponent<ui::Button>()->interactable) << name << " should be locked here";
    EXPECT_FALSE(ui::EventSystem::get().click(name)) << "a locked button is not clicked";
    rt.step(kFrame);
  }
  // The warning line reads over the computer's screen (drawn after it) and clear of its
  // menu buttons, where the player looks.
  void expectWarningReadable() {
    GameObject& line = *find("WarningText");
    GameObject& screen = *find("ComputerPannel");
    Transform* hud = line.transform().parent();
    ASSERT_EQ(screen.transform().parent(), hud);
    int lineAt = -1, screenAt = -1;
    for (int i = 0; i < hud->childCount(); ++i) {
      if (hud->GetChild(i) == &line.transform()) lineAt = i;
      if (hud->GetChild(i) == &screen.transform()) screenAt = i;
    }
    EXPECT_GT(lineAt, screenAt) << "the warning line is drawn over the computer's screen, not under it";
    const ui::Rect said = ui::ScreenRect(line);
    for (const char* b : {"BasketBtn", "BacodeBtn", "StockBtn", "GasBtn", "paintBtn", "PaintChangeBtn"}) {
      const ui::Rect r = ui::ScreenRect(*find(b));
      EXPECT_FALSE(said.x < r.xMax() && r.x < said.xMax() && said.y < r.yMax() && r.y < said.yMax())
          << "the warning line lies over " << b << ": " << said.y << ".." << said.yMax() << " vs " << r.y << ".." << r.yMax();
    }
  }
};

TEST_P(ComputerLockTest, ALockedOrderSaysWhyAndDoesNothing) {
  const LockCase& c = GetParam();
  Prefs::SetInt("FirstAnimation", 1);
  for (auto& [key, value] : c.keys) Prefs::SetInt(key, value);
  load();
  player().transform().setPosition({scenes::station::kCounterZoneCenter.x, 0.05f, scenes::station::kCounterZoneCenter.z});
  openComputer();
  const int coins = Prefs::GetInt("Coins");
  const int clicks = audio().starts("ComputerClip");
  pressLocked(c.pressed);
  EXPECT_EQ(warning(), c.says);
  expectWarningReadable();
  EXPECT_EQ(audio().starts("ComputerClip"), clicks + 1) << "the press is answered";
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  EXPECT_FALSE(shown("PetrolPannel"));
  EXPECT_FALSE(shown("StockPannel"));
  EXPECT_EQ(truck(), nullptr);
  run(3.1);
  EXPECT_EQ(warning(), c.says) << "kept while the computer is open";
  EXPECT_EQ(taskLine(), std::string(GamePlayHandler::kTaskPrefix) + c.task) << "the task line stays to be read";
  ASSERT_TRUE(press("ComputerBackBtn"));
  EXPECT_EQ(warning(), "") << "closing the computer clears it";
}

INSTANTIATE_TEST_SUITE_P(Locks, ComputerLockTest, ::testing::ValuesIn(kLocks),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

TEST_F(ComputerTest, TheGasButtonLockedByAnOrderSaysTheTruckIsOrdered) {
  for (auto [key, value] : std::vector<std::pair<const char*, int>>{
           {"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
           {"thirdTask", 1}, {"AllTask", 1}, {"Coins", 500}, {"petrol", 10}})
    Prefs::SetInt(key, value);
  load();
  player().transform().setPosition({scenes::station::kCounterZoneCenter.x, 0.05f, scenes::station::kCounterZoneCenter.z});
  openComputer();
  ASSERT_TRUE(press("GasBtn"));
  ASSERT_TRUE(press("PetrolOrder25"));
  ASSERT_NE(truck(), nullptr);
  GameObject* ordered = truck();
  run(3.1);  // the order's own message clears itself

  EXPECT_FALSE(ui::EventSystem::get().click("GasBtn")) << "one order at a time";
  rt.step(kFrame);
  EXPECT_EQ(warning(), "Gas Truck Already Ordered");
  EXPECT_FALSE(shown("PetrolPannel"));
  EXPECT_EQ(truck(), ordered) << "no second truck";
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
}

}  // namespace
}  // namespace station_test
