// The vending row played on the real station: a machine bought through its for-sale spot
// and panel, its customers queueing, paying into it and moving up, and the player
// collecting at its door.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "vending_fixture.h"

namespace station_test {
namespace {

using scenes::station::kVendingPos;
using scenes::station::kVendingSpotZ;

// Off the first machine's queue, near enough to reach its door.
constexpr float kAsideX = 64, kAsideZ = 122.5f;

// The text is looked up among the button's children. An object without one gives "", which fails a
// comparison instead of crashing, but the button itself must exist.
std::string label(GameObject* button) {
  auto* t = button->GetComponentInChildren<ui::Text>(true);
  return t ? t->text : "";
}

TEST_F(VendingTest, BuyingAMachineBringsItsCustomersWhoPayIntoItAndThePlayerCollects) {
  // Exactly the first machine's price, so the purchase is tested at its boundary and the balance
  // starts again from 0.
  open({{"Coins", 250}});
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(shown(named("VendingForSale", i))) << "machine " << i << " is for sale";
    EXPECT_FALSE(shown(named("VendingMachine", i)));
  }
  EXPECT_EQ(vending().Limit, 0) << "no machine in service, no customers";

  // Into the first machine's for-sale spot: the offer, at its price.
  ASSERT_TRUE(walkTo(kVendingPos[0].x, kVendingSpotZ[0]));
  ASSERT_TRUE(shown("UnlockPannel"));
  EXPECT_EQ(label(find("UnlockBtn")), "250");
  ASSERT_TRUE(press("UnlockBtn"));
  // Read before any further frame runs, as the customers' arrival times below are measured from
  // the purchase.
  const double bought = Time::time();
  EXPECT_EQ(Prefs::GetInt("Coins"), 0) << "exactly the price leaves nothing";
  EXPECT_EQ(Prefs::GetInt("VendingMachineUnlock0"), 1);
  EXPECT_FALSE(shown("UnlockPannel"));
  EXPECT_FALSE(shown("VendingForSale0"));
  EXPECT_TRUE(shown("VendingMachine0"));
  EXPECT_TRUE(shown("VendingForSale1"));
  EXPECT_EQ(vending().Limit, 3) << "a purchasing spot and two waiting spots";

  // Three customers: the first 5 s after the purchase, then one about every 0.6 s.
  std::vector<double> created;
  // Polled while the simulation runs, adding an entry when the list has grown. The expected times
  // are about 5.0, 5.6 and 6.2 s, which fits in the 8 s limit.
  ASSERT_TRUE(runUntil(
      [&] {
        if (vending().Customer.size() > created.size()) created.push_back(Time::time() - bought);
        return created.size() == 3;
      },
      8));
  EXPECT_NEAR(created[0], 5.0, 0.05);
  EXPECT_NEAR(created[1] - created[0], 0.6, 0.05);
  EXPECT_NEAR(created[2] - created[1], 0.6, 0.05);
  ASSERT_TRUE(walkTo(kAsideX, kAsideZ)) << "out of the queue's way";

  std::vector<VendingCustomer*> q = queued();
  ASSERT_EQ(q.size(), 3u);
  double arrived = -1;
  ASSERT_TRUE(runUntil(
      [&] {
        // Keeps the first moment the front customer stands at its spot, though the wait goes on
        // for the other two. Taking the time after the wait would make the 30 s of use look
        // shorter.
        if (arrived < 0 && q[0]->standing()) arrived = Time::time();
        return q[0]->standing() && q[1]->standing() && q[2]->standing();
      },
      60))
      << "the customers walk in along the forecourt";
  EXPECT_EQ(spotOf(q[0]), "0_0");
  EXPECT_EQ(spotOf(q[1]), "0_1");
  EXPECT_EQ(spotOf(q[2]), "0_2");
  for (VendingCustomer* c : q) EXPECT_LE(offSpot(c), 0.5f);
  // Standing at a spot is not enough to use the machine: only position 0 is the purchasing spot,
  // positions 1 and 2 wait.
  EXPECT_TRUE(q[0]->usingMachine());
  EXPECT_FALSE(q[1]->usingMachine()) << "waiting";
  EXPECT_FALSE(shown("VendingCoin0")) << "nothing to collect yet";

  // The first uses the machine for 30 s, pays 10 to 19 coins into it and walks off.
  Handle<GameObject> first(&q[0]->gameObject());
  // Sampled on each poll until the payment shows, so it holds the reputation from just before it.
  // Changes made earlier in the wait then don't count towards the 5 points.
  int rpBefore = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        if (q[0]->PurcasheDone) return true;
        rpBefore = Prefs::GetInt("rp");
        return false;
      },
      31));
  // Measured from the front customer's own arrival, not from when the whole queue stood.
  EXPECT_NEAR(Time::time() - arrived, 30.0, 0.05);
  const int paid = coinsIn(0);
  EXPECT_GE(paid, 10);
  EXPECT_LE(paid, 19);
  EXPECT_EQ(Prefs::GetInt("rp"), rpBefore + 5);
  // The payer leaves the queue at once, but its object stays in the scene while it walks off,
  // which is why q[0] can still be read on the next lines.
  EXPECT_EQ(queued().size(), 2u);
  EXPECT_EQ(q[0]->Destination.get(), vending().EndPosition.get());
  EXPECT_EQ(guideTarget(), "VendingMachine0") << "the first purchase before any collection leads the player there";

  // The others move up.
  ASSERT_TRUE(runUntil([&] { return spotOf(q[1]) == "0_0" && spotOf(q[2]) == "0_1" && q[1]->standing() &&
                                    q[2]->standing(); },
                       10));
  EXPECT_TRUE(q[1]->usingMachine());
  // Checked before the wait below, because the next customer occupies this spot again. It came
  // free when the third customer moved from 0_2 to 0_1.
  EXPECT_FALSE(machine(0).VendingMachinePoints[2].IsOccupied) << "the last spot is free again";
  // As the newcomer joins the end of the list, it is index 2, behind the two who moved up.
  ASSERT_TRUE(runUntil([&] { return queued().size() == 3 && queued()[2]->MoveTowardDestination; }, 6))
      << "a new customer takes the free spot";
  EXPECT_EQ(spotOf(queued()[2]), "0_2");
  EXPECT_TRUE(shown("VendingCoin0"));
  EXPECT_EQ(label(find("VendingCoin0")), std::to_string(paid));

  // At the machine's door the collect button; pressing it moves the coins to the balance.
  aimAt("VendingMachine0Door");
  ASSERT_TRUE(shown("VendingBtn"));
  ASSERT_TRUE(press("VendingBtn"));
  // The purchase left 0 coins, so the balance is now exactly what the customer paid. The second
  // customer has only just begun its 30 s and has added nothing yet.
  EXPECT_EQ(Prefs::GetInt("Coins"), paid);
  EXPECT_EQ(coinsIn(0), 0);
  EXPECT_EQ(Prefs::GetInt("FirstTimeVendingMachine"), 1);
  EXPECT_EQ(guideTarget(), "") << "the first collection removes the guide path";
  EXPECT_EQ(audio().starts("LevelSuccessClip"), 1);
  // The token and the door's collider are checked after one frame, the button only after a second:
  // it depends on what the player's aim finds at the door.
  rt.step(kFrame);
  EXPECT_FALSE(shown("VendingCoin0"));
  EXPECT_FALSE(doorCollectable(0));
  rt.step(kFrame);
  EXPECT_FALSE(shown("VendingBtn")) << "nothing left to collect";

  // The customer who paid is removed 45 s after paying.
  ASSERT_TRUE(runUntil([&] { return !first; }, 46));
}

TEST_F(VendingTest, TooFewCoinsAreRefusedAndTheOfferClosesOnLeavingTheSpot) {
  // One coin short of the price of 500, the closest case that must still be refused.
  open({{"Coins", 499}, {"Handle", 0}});
  // The x picks the machine. The index into kVendingSpotZ is not a machine number: entry 0 serves
  // for machines 0, 1 and 2 alike in these tests.
  ASSERT_TRUE(walkTo(kVendingPos[1].x, kVendingSpotZ[0]));
  ASSERT_TRUE(shown("UnlockPannel"));
  EXPECT_EQ(label(find("UnlockBtn")), "500");
  ASSERT_TRUE(press("UnlockBtn"));
  EXPECT_EQ(handler().WarningText->text, "Not Enough Coins");
  {
    const ui::Rect line = ui::ScreenRect(handler().WarningText->gameObject());
    const ui::Rect offer = ui::ScreenRect(*find("UnlockPannel"));
    // Screen y grows downward here, so yMax() is the warning's lower edge and must not pass the
    // offer's upper edge.
    EXPECT_LE(line.yMax(), offer.y) << "the refusal reads above the offer, not under it";
  }
  EXPECT_EQ(Prefs::GetInt("Coins"), 499);
  // A refusal must not write the key at all, not even as 0.
  EXPECT_FALSE(Prefs::HasKey("VendingMachineUnlock1"));
  EXPECT_TRUE(machine(1).Locked);
  EXPECT_TRUE(shown("UnlockPannel")) << "the offer stays open";
  run(3.1);
  EXPECT_EQ(handler().WarningText->text, "") << "the HUD clears the warning";

  ASSERT_TRUE(walkTo(kAsideX, kAsideZ));
  EXPECT_FALSE(shown("UnlockPannel"));
}

TEST_F(VendingTest, ABoughtMachineAndItsCoinsAreThereAfterARestart) {
  open({{"Coins", 900}, {"Handle", 0}});
  ASSERT_TRUE(walkTo(kVendingPos[2].x, kVendingSpotZ[0]));
  ASSERT_TRUE(press("UnlockBtn"));
  // The third machine costs 800: 900 - 800 = 100.
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  // Written straight to the store, since with Handle at 0 no customer would pay in.
  Prefs::SetInt("VendingMachine2", 12);

  // Leaving for another scene discards the station's objects, so what the reloaded station shows
  // must come from the stored keys.
  ASSERT_TRUE(rt.loadSceneNow("Empty"));
  // load() and not open(), which would set Handle back to 1 and let customers come.
  load();
  EXPECT_FALSE(machine(2).Locked);
  EXPECT_TRUE(shown("VendingMachine2"));
  EXPECT_FALSE(shown("VendingForSale2"));
  EXPECT_TRUE(machine(0).Locked);
  EXPECT_TRUE(shown("VendingForSale0"));
  // Gives the token a few frames to pick up the stored coins before its label is read.
  run(0.1);
  EXPECT_TRUE(shown("VendingCoin2"));
  EXPECT_EQ(label(find("VendingCoin2")), "12");
  EXPECT_EQ(vending().generatorsStarted(), 0) << "with the pole off no customers come";
  run(8);
  EXPECT_TRUE(everyCustomer().empty());
}

}  // namespace
}  // namespace station_test
