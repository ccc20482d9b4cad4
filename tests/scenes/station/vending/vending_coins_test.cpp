// Customers shared by two machines, the coins piling up in a machine over purchases, the
// collect button only while there are coins, and the guide path of the first collection.
#include <gtest/gtest.h>

#include "game/core/hud/station_links.h"
#include "vending_fixture.h"

namespace station_test {
namespace {

// Near enough to reach the first machine's door, off its queue.
constexpr float kAsideX = 64, kAsideZ = 122.5f;

TEST_F(VendingTest, TwoMachinesShareTheirCustomersPurchasingSpotsFirstInMachineOrder) {
  open({{"VendingMachineUnlock0", 1}, {"VendingMachineUnlock1", 1}});
  // Each machine in service adds three spots, so two of them give 2 x 3 = 6.
  EXPECT_EQ(vending().Limit, 6);
  // A count of six is not enough: the newest customer must also have MoveTowardDestination set
  // before its spot is read below.
  ASSERT_TRUE(runUntil(
      [&] {
        auto q = queued();
        return q.size() == 6 && q.back()->MoveTowardDestination;
      },
      12));
  std::vector<std::string> spots;
  for (VendingCustomer* c : queued()) spots.push_back(spotOf(c));
  // Entries read machine_position in creation order. Both purchasing spots fill before any waiting
  // spot, so the third customer gets 0_1, behind the first.
  EXPECT_EQ(spots, (std::vector<std::string>{"0_0", "1_0", "0_1", "1_1", "0_2", "1_2"}));
  run(6);
  EXPECT_EQ(queued().size(), 6u) << "never more customers than spots";
  // everyCustomer() also finds customers who have paid and left the queue, so six here rules out a
  // seventh hidden by a departure.
  EXPECT_EQ(everyCustomer().size(), 6u);
}

TEST_F(VendingTest, CoinsPileUpInTheMachineOverPurchasesUntilCollected) {
  open({{"VendingMachineUnlock0", 1}, {"VendingMachine0", 20}, {"FirstTimeVendingMachine", 1}});
  // Starts with the preset 20, so three entries mean two payments: 20, 33, 47, say, gives steps of
  // 13 and 14. A payment that replaced the balance instead of adding to it would give a first step
  // below zero.
  std::vector<int> seen = {20};
  ASSERT_TRUE(runUntil(
      [&] {
        if (coinsIn(0) != seen.back()) seen.push_back(coinsIn(0));
        return seen.size() == 3;
      },
      120))
      << "two customers pay";
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i] - seen[i - 1], 10);
    EXPECT_LE(seen[i] - seen[i - 1], 19);
  }
  EXPECT_NE(guideTarget(), "VendingMachine0") << "after the first collection ever, purchases lead nowhere";
}

TEST_F(VendingTest, TheCollectButtonIsOfferedOnlyWhileTheMachineHoldsCoins) {
  // With Handle at 0 no customer comes to pay, so the machine's coins change only where the test
  // changes them.
  open({{"VendingMachineUnlock0", 1}, {"Handle", 0}, {"Coins", 5}});
  ASSERT_TRUE(walkTo(kAsideX, kAsideZ));
  aimAt("VendingMachine0Door");
  EXPECT_FALSE(shown("VendingBtn")) << "an empty machine offers nothing";
  EXPECT_FALSE(shown("VendingCoin0"));
  EXPECT_FALSE(doorCollectable(0));

  Prefs::SetInt("VendingMachine0", 37);
  rt.step(kFrame);
  rt.step(kFrame);
  EXPECT_TRUE(shown("VendingCoin0"));
  EXPECT_TRUE(shown("VendingBtn"));
  ASSERT_TRUE(press("VendingBtn"));
  // The 5 preset coins plus the 37 collected.
  EXPECT_EQ(Prefs::GetInt("Coins"), 42);
  EXPECT_EQ(coinsIn(0), 0);
  rt.step(kFrame);
  EXPECT_FALSE(shown("VendingCoin0"));
}

TEST_F(VendingTest, TheFirstCollectionEndsTheGuidePathAndLaterOnesLeaveItAlone) {
  open({{"VendingMachineUnlock0", 1}});
  ASSERT_TRUE(walkTo(kAsideX, kAsideZ));
  ASSERT_TRUE(runUntil([&] { return coinsIn(0) > 0; }, 70));
  EXPECT_EQ(guideTarget(), "VendingMachine0") << "the first purchase leads the player to the coins";
  aimAt("VendingMachine0Door");
  ASSERT_TRUE(press("VendingBtn"));
  EXPECT_EQ(Prefs::GetInt("FirstTimeVendingMachine"), 1);
  EXPECT_EQ(guideTarget(), "");

  // Later purchases lead nowhere, and a later collection leaves whatever path the station
  // shows (here the pole's) alone.
  ASSERT_TRUE(runUntil([&] { return coinsIn(0) > 0; }, 40)) << "the next customer pays";
  EXPECT_NE(guideTarget(), "VendingMachine0");
  aimAt("VendingMachine0Door");
  // A path to another target is put up first: a collection that cleared the guide regardless would
  // leave "" here, not "Pole".
  StationLinks::ShowPath(find("Pole"));
  ASSERT_TRUE(press("VendingBtn"));
  EXPECT_EQ(coinsIn(0), 0);
  EXPECT_EQ(guideTarget(), "Pole");
}

TEST_F(VendingTest, SwitchingThePoleOffSendsNoNewCustomersButLetsThePresentOnesFinish) {
  open({{"VendingMachineUnlock0", 1}});
  ASSERT_TRUE(runUntil([&] { return queued().size() == 3; }, 8));
  // The pole's button, as the aim shows it to a player looking at the pole.
  find("PoleBtn")->SetActive(true);
  ASSERT_TRUE(press("PoleBtn"));
  run(0.6);
  ASSERT_EQ(Prefs::GetInt("Handle"), 0);
  // Taken while all three are queued, since queued() drops the payer. After the payment only q[1]
  // is read, as a customer who has paid is later destroyed.
  std::vector<VendingCustomer*> q = queued();
  ASSERT_TRUE(runUntil([&] { return q[0]->PurcasheDone; }, 70)) << "the first still uses the machine and pays";
  EXPECT_GT(coinsIn(0), 0);
  ASSERT_TRUE(runUntil([&] { return spotOf(q[1]) == "0_0" && q[1]->standing(); }, 10)) << "and the next moves up";
  // Longer than the 6 s within which the scenario test sees a freed spot refilled with the pole
  // on.
  run(7);
  EXPECT_EQ(queued().size(), 2u) << "no one new comes while the pole is off";
}

TEST_F(VendingTest, NoCustomersBeforeTheTaskChainIsDone) {
  for (auto& [key, value] : kOpenStation) Prefs::SetInt(key, value);
  load({{"AllTask", 0}, {"VendingMachineUnlock0", 1}});
  EXPECT_TRUE(shown("VendingMachine0")) << "a bought machine stands in the row all the same";
  // The same span in which three customers queue up when the chain is done.
  run(8);
  EXPECT_TRUE(everyCustomer().empty());
}

}  // namespace
}  // namespace station_test
