// Every scene start restores the station from the saved flags alone: the prompt, the
// computer's order buttons, the pole and the spawners, for each state of the station.
#include "station_fixture.h"

#include <cctype>
#include <vector>

namespace station_test {
namespace {

// The prompts are compared with the raw text of the task line, so the colour markup is part of the
// expected value.
constexpr const char* kTask = "<color=yellow>TASK : </color>";

// One saved state and what the scene start must make of it. Keys left out of flags stay unset in
// the test's fresh store, so a row describes the whole saved input.
struct Row {
  const char* state;
  std::vector<std::pair<const char*, int>> flags;
  std::string prompt;
  // An index into the computer's order buttons. It does not follow the step number: steps 1 and 2
  // both expect 0, and steps 3, 4 and 5 expect 1, 2 and 3.
  int current;                 // the order button made current, -1 for none
  // Can hold more than the current button: step 5 has 3 as current but expects both 3 and 4 to be
  // clickable, and a finished chain opens all five.
  std::vector<bool> clickable;  // buttons 0..4 after the start
  // Degrees about x, 45 with the pole on and 115 with it off.
  float poleAngle;
  bool markerShown;
  // Stands for three expectations at once: the car spawner's loops, the customer spawner's starts
  // and the recorded customer hook are each 1 when true and 0 when false.
  bool spawnersStarted;
  bool basketButton;
  std::string guideTarget;  // "" when no guide path is asked for
};

// Built on the first call, so the table is ready whenever the test body or the name generator
// first asks for it. The last two rows differ in Handle alone: 1 gives 45 degrees with the
// spawners started, 0 gives 115 degrees without them.
const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"step 1: order the dust bin", {{"FirstAnimation", 1}}, std::string(kTask) + "Go To Computer and Order Dust Bin",
       0, {true, false, false, false, false}, 115, false, false, false, "Computer"},
      {"step 2: pick the trash", {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"Trash", 3}},
       std::string(kTask) + "Go and Pick Trash To Clean Your Gas Station", 0, {true, false, false, false, false}, 115,
       false, false, true, "Trash"},
      {"step 3: order the scanner", {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}},
       std::string(kTask) + "Go To Computer and Order BarCodeScanner", 1, {false, true, false, false, false}, 115,
       false, false, true, "Computer"},
      {"step 4: order shop stock",
       {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1}},
       std::string(kTask) + "Go To Computer and Order ShopStock", 2, {false, false, true, false, false}, 115, false,
       false, true, "Computer"},
      {"step 5: order gas",
       {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
        {"thirdTask", 1}},
       std::string(kTask) + "Go To Computer and Order Gas", 3, {false, false, false, true, true}, 115, false, false,
       true, "Computer"},
      {"chain finished, pole never used",
       {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
        {"thirdTask", 1}, {"AllTask", 1}},
       "Turn On GasStation Pole", -1, {true, true, true, true, true}, 115, true, false, true, ""},
      {"open",
       {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
        {"thirdTask", 1}, {"AllTask", 1}, {"firsttimepole", 1}, {"Handle", 1}},
       "Customers and Vehicles are Coming To Your GasStation", -1, {true, true, true, true, true}, 45, true, true, true,
       ""},
      {"closed",
       {{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
        {"thirdTask", 1}, {"AllTask", 1}, {"firsttimepole", 1}, {"Handle", 0}},
       "Turn On GasStation Pole", -1, {true, true, true, true, true}, 115, true, false, true, ""},
  };
  return r;
}

// The parameter is a position in rows(), which both the test body and the generated test name look
// up.
class SceneStartTest : public StationTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(SceneStartTest, RestoresTheStateFromTheSavedFlags) {
  const Row& row = rows()[GetParam()];
  // The flags are written here because load takes an initializer list, which cannot be made from a
  // vector at run time. Calling load without presets then leaves them as they are.
  for (auto& [key, value] : row.flags) Prefs::SetInt(key, value);
  load();
  SCOPED_TRACE(row.state);

  EXPECT_EQ(taskLine(), row.prompt);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(clickable(i), row.clickable[static_cast<size_t>(i)]) << "button " << i;
  // A current of -1 must not reach highlight, where it would become a huge index and make at()
  // throw.
  if (row.current >= 0) {
    EXPECT_TRUE(highlight(row.current)->activeSelf());
    // The pulse needs some frames before the scale has visibly left 1.
    run(0.2);
    EXPECT_LT(highlight(row.current)->transform().localScale().x, 0.99f) << "the current button's highlight pulses";
  }
  // In rows without a current button only load's one frame has passed by now, far too short for a
  // turn like the one the pole switch makes.
  EXPECT_LT(poleAngleTo(row.poleAngle), 0.5f) << "the handle is set at once, without a tween";
  EXPECT_EQ(shown("PoleMarker"), row.markerShown);
  EXPECT_EQ(carSpawnerLoops(), row.spawnersStarted ? 1 : 0);
  EXPECT_EQ(customerSpawnerStarts(), row.spawnersStarted ? 1 : 0);
  EXPECT_EQ(HookRecord::Count("GenetrateCustomer"), row.spawnersStarted ? 1 : 0);
  EXPECT_EQ(shown("BasketButton"), row.basketButton);
  EXPECT_EQ(guideTarget(), row.guideTarget);

  // What every start after the intro does.
  EXPECT_TRUE(shown("Player"));
  EXPECT_TRUE(shown("TouchControlsPanel"));
  EXPECT_FALSE(shown("StartingAnimation"));
  EXPECT_TRUE(ads().topBannerShown());
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_FALSE(SoundManager::Instance()->MusicEnabled()) << "the station plays no music";
  EXPECT_TRUE(AdsManager::instance->isActiveAndEnabled());
}

// The end of Range is exclusive, so 0 to 8 gives indices 0 to 7 for the eight rows. A row added to
// the table is not run until this end is raised as well.
INSTANTIATE_TEST_SUITE_P(EveryStationState, SceneStartTest, ::testing::Range<size_t>(0, 8),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string n = rows()[info.param].state;
                           std::string out;
                           // GoogleTest does not accept spaces or punctuation in these names, so
                           // "step 5: order gas" becomes "step5ordergas". What is left must still
                           // differ from row to row.
                           for (char c : n)
                             if (std::isalnum(static_cast<unsigned char>(c))) out += c;
                           return out;
                         });

using SceneStartDetails = StationTest;

// The saved 4 is not carried on: a start in the middle of the trash step puts the count back to
// 10.
TEST_F(SceneStartDetails, StepTwoSetsTheTrashBackAndShowsTheFirstTask) {
  load({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"Trash", 4}});
  EXPECT_EQ(Prefs::GetInt("Trash"), 10);
  EXPECT_TRUE(shown("FirstTask"));
  EXPECT_EQ(guideTarget(), "Trash") << "the path leads to the first piece of the first task";
}

TEST_F(SceneStartDetails, StepThreeShowsTheBasketButtonAndHidesTheScannerButtonUntilBought) {
  load({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}});
  EXPECT_TRUE(shown("BasketButton"));
  EXPECT_FALSE(shown("BarCodeScannerBtn"));
  EXPECT_FALSE(highlight(0)->activeSelf()) << "the done step's highlight is hidden";
  EXPECT_FALSE(shown("ShopBarCode"));
}

// The counterpart of the test above: with BarCodeOrder and SecondTask saved, ShopBarCode is shown
// at once, with no purchase in this visit.
TEST_F(SceneStartDetails, ABoughtScannerIsPutBackOnTheCounter) {
  load({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1}});
  EXPECT_TRUE(shown("ShopBarCode"));
}

// Handle is left out and reads as 0, which together with AllTask makes the station closed. The
// vending machine hook still runs once in this state.
TEST_F(SceneStartDetails, AClosedStationDoesNotRunTheChain) {
  load({{"FirstAnimation", 1}, {"AllTask", 1}, {"SecondTask", 1}, {"thirdTask", 1}, {"firsttimepole", 1}});
  EXPECT_EQ(audio().starts("ComputerClip"), 0) << "a closed station does not run the chain, which closes the computer";
  EXPECT_EQ(HookRecord::Count("CheckVendingMachineUnlocking"), 1);
}

// With both keys saved, the balance of 0 is kept, whereas a start on an empty store gives 500.
TEST_F(SceneStartDetails, ACoinBalanceOrAnEarlierGrantStopsTheFirstRunGrant) {
  load({{"FirstAnimation", 1}, {"Coins", 0}, {"FirstTimeCoin", 1}});
  EXPECT_EQ(Prefs::GetInt("Coins"), 0) << "spent down to 0 after the grant: no second grant";
}

}  // namespace
}  // namespace station_test
