// The pole switch through its HUD button: on, off and on again, with the saved switch, the
// task line, the handle's turn, the sound and the spawners.
#include "station_fixture.h"

namespace station_test {
namespace {

// Starts with the task chain finished and neither pole key saved, so the first press switches on.
// Later presses alternate, and the counters in OnOffAndOnAgain add up over the whole test.
class PoleTest : public StationTest {
 protected:
  void SetUp() override {
    load({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
          {"thirdTask", 1}, {"AllTask", 1}});
    HookRecord::Listen();
  }
  // The aim shows the pole's button while the player looks at the pole; the test stands in.
  void switchPole() {
    // The button has to be shown before the click goes through the UI's event system. A failed
    // press ends only this helper, and a successful one also steps one frame.
    find("PoleBtn")->SetActive(true);
    ASSERT_TRUE(press("PoleBtn"));
  }
};

TEST_F(PoleTest, OnOffAndOnAgain) {
  // The handle turns about x: 115 degrees is off and 45 is on.
  ASSERT_LT(poleAngleTo(115), 0.5f);

  switchPole();
  EXPECT_EQ(audio().starts("SwitchOnOff"), 1);
  EXPECT_EQ(guideTarget(), "") << "the guide path is hidden";
  // Stops partway through the turn. The handle must be more than 5 degrees from both ends while
  // the saved switch is still 0; the next 0.3 s completes the turn and saves it.
  run(0.3);
  EXPECT_EQ(Prefs::GetInt("Handle"), 0) << "the switch counts when the handle has turned";
  EXPECT_GT(poleAngleTo(115), 5.0f);
  EXPECT_GT(poleAngleTo(45), 5.0f);
  run(0.3);
  EXPECT_EQ(Prefs::GetInt("Handle"), 1);
  EXPECT_EQ(Prefs::GetInt("firsttimepole"), 1);
  EXPECT_LT(poleAngleTo(45), 0.5f);
  EXPECT_EQ(taskLine(), "Now Customers And Vehicles Are Coming To Your GasStation");
  // A running total, not the number of loops alive: it reads 1 after switching on, stays 1 after
  // switching off and becomes 2 after the second switching on.
  EXPECT_EQ(carSpawnerLoops(), 1);
  EXPECT_EQ(customerSpawnerStarts(), 1);
  EXPECT_EQ(HookRecord::Count("CheckVendingMachineUnlocking"), 1);
  EXPECT_EQ(HookRecord::Count("GenetrateCustomer"), 1);

  switchPole();
  run(0.6);
  EXPECT_EQ(Prefs::GetInt("Handle"), 0);
  EXPECT_EQ(Prefs::GetInt("firsttimepole"), 1) << "a one-way flag";
  EXPECT_LT(poleAngleTo(115), 0.5f);
  EXPECT_EQ(taskLine(), "New Customers And Vehicles Are Not Coming To Your GasStation");
  EXPECT_EQ(carSpawnerLoops(), 1) << "switching off leaves the spawners to stop on their own";
  EXPECT_EQ(audio().starts("SwitchOnOff"), 2);

  switchPole();
  run(0.6);
  EXPECT_EQ(Prefs::GetInt("Handle"), 1);
  EXPECT_LT(poleAngleTo(45), 0.5f);
  EXPECT_EQ(taskLine(), "Now Customers And Vehicles Are Coming To Your GasStation");
  EXPECT_EQ(carSpawnerLoops(), 2) << "each switching on starts the spawners again";
  EXPECT_EQ(customerSpawnerStarts(), 2);
}

TEST_F(PoleTest, TheNextVisitOpensWhereThePoleWasLeft) {
  switchPole();
  run(0.6);
  // Loads the scene again on the same store, where Handle is now 1. The prompt comes from the
  // scene start and is worded differently from the one the switch itself writes.
  load();
  EXPECT_EQ(taskLine(), "Customers and Vehicles are Coming To Your GasStation");
  EXPECT_LT(poleAngleTo(45), 0.5f);
}

TEST_F(PoleTest, WithEffectsOffTheSwitchIsSilent) {
  SoundManager::Instance()->setEffectsEnabled(false);
  switchPole();
  run(0.6);
  EXPECT_EQ(Prefs::GetInt("Handle"), 1);
  EXPECT_EQ(audio().starts("SwitchOnOff"), 0);
  // Checks every voice, so a different clip started by the switch would fail here too.
  EXPECT_EQ(audio().voiceCount(), 0);
}

}  // namespace
}  // namespace station_test
