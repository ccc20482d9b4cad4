// Shop customers on the real station: the shelf a customer picks from the stock, three in
// the queue moving up and no fourth, spawning stopped by a dirty station or the pole, and a
// customer giving up at the counter.
#include <functional>
#include <set>

#include "tests/scenes/station/shop/shop_fixture.h"

namespace station_test {
namespace {

// The shelf spot a customer heads for, by its marker's tag.
std::string shelfOf(const CustomerHandler& c) { return c.dest ? c.dest->gameObject().tag() : ""; }

TEST_F(ShopTest, TheShelfFollowsTheStock) {
  // No stock: straight to the queue. One unit: the first shelf. A full shop: any of five.
  open(0);
  rt.step(kFrame);
  ASSERT_EQ(customers().size(), 1u);
  EXPECT_TRUE(customers()[0]->IsShopPostionDone) << "nothing to browse";
  ASSERT_TRUE(runUntil([&] { return atPlace(1) != nullptr; }, 40)) << "it goes to the counter at once";
  EXPECT_FALSE(customers()[0]->browsing());

  std::set<std::string> shelves;
  for (int i = 0; i < 12; ++i) {
    Prefs::SetInt("shopstock", i % 2 == 0 ? 1 : 10);
    GameObject* c = Instantiate(spawner().Customers[0], scenes::station::kCustomerSpawnPos[0]);
    rt.step(kFrame);
    const std::string shelf = shelfOf(*c->GetComponent<CustomerHandler>());
    if (i % 2 == 0) EXPECT_EQ(shelf, "P1") << "one unit of stock";
    else shelves.insert(shelf);
    Destroy(c);
    rt.step(kFrame);
  }
  EXPECT_GE(shelves.size(), 3u) << "a full shop sends customers to several shelves";
  for (const std::string& s : shelves) EXPECT_TRUE(s >= "P1" && s <= "P5") << s;
}

TEST_F(ShopTest, ThreeCustomersQueueAndMoveUpAndAFourthWaitsForARoom) {
  open(10);
  // Patient customers, so that three can stand in the queue together.
  std::set<GameObject*> seen;
  auto patient = [&] {
    if (GameObject* c = spawner().lastSpawned(); c && seen.insert(c).second)
      c->GetComponent<CustomerHandler>()->TotalTime = 1000;
  };
  patient();
  ASSERT_TRUE(runUntil(
      [&] {
        patient();
        watchFeet();
        return atPlace(1) && atPlace(2) && atPlace(3);
      },
      240))
      << "three customers never stood in the queue";
  EXPECT_EQ(furnitureFrames, 0) << "customers walk round the shelves and the counter, never through them";
  Handle<CustomerHandler> first(atPlace(1)), second(atPlace(2)), third(atPlace(3));
  EXPECT_TRUE(queue().FirstPosOccur && queue().SecondPosOccur && queue().ThirdPosOccur);
  EXPECT_FALSE(second->TimerStart) << "only the head of the queue counts down";
  EXPECT_FALSE(second->TimerImage->activeSelf());

  run(70);
  patient();
  EXPECT_EQ(customers().size(), 3u) << "never a fourth while three are in the shop";
  EXPECT_EQ(spawner().ActiveCustomers, 3);

  // The head runs out of patience; the others move up.
  first->TimeToWait = 0;
  ASSERT_TRUE(runUntil([&] { return second->FirstPosOccur && third->SecondPosOccur; }, 30))
      << "the queue did not move up";
  EXPECT_TRUE(first && first->DealDone) << "the first is on its way out";
  EXPECT_FALSE(third->ThirdPosOccur);
  EXPECT_EQ(taskLine(), "Customer Arrive Deal Him");
  ASSERT_TRUE(runUntil(
      [&] {
        watchFeet();
        return !first;
      },
      60))
      << "the first never reached the exit";
  EXPECT_EQ(furnitureFrames, 0);
  EXPECT_EQ(spawner().ActiveCustomers, 2);
  ASSERT_TRUE(runUntil([&] { patient(); return customers().size() == 3; }, 3)) << "the poll makes room within a second";
}

struct Closed {
  const char* why;
  std::function<void(ShopTest&)> close;
};

class SpawningStops : public ShopTest, public ::testing::WithParamInterface<int> {
 protected:
  void pole() {
    find("PoleBtn")->SetActive(true);
    ASSERT_TRUE(press("PoleBtn"));
    run(0.6);
  }
};

TEST_P(SpawningStops, NoNewCustomerWhileTheStationIsDirtyOrClosed) {
  open(4);
  Handle<CustomerHandler> present(customers().at(0));
  if (GetParam() == 0) {
    Prefs::SetInt("Trash", 10);
  } else {
    pole();
    ASSERT_EQ(Prefs::GetInt("Handle"), 0);
  }
  run(65);
  EXPECT_EQ(customers().size(), 1u) << "no second customer";
  EXPECT_TRUE(present) << "the customer already there stays";
  // Even once it has gone, nobody new comes.
  present->TimeToWait = 0;
  present->DealDone = true;
  ASSERT_TRUE(runUntil([&] { return !present; }, 60));
  run(5);
  EXPECT_TRUE(customers().empty());
  EXPECT_EQ(spawner().ActiveCustomers, 0);
  // A starter brings them back: the pole switched on again, or a pick that cleans the
  // station (the trash tests see the pick ask for it; here the spawner is asked as it does).
  const int starts = spawner().starts();
  if (GetParam() == 0) {
    Prefs::SetInt("Trash", 9);
    spawner().SpawnCustomer();
  } else {
    pole();
  }
  EXPECT_EQ(spawner().starts(), starts + 1);
  rt.step(kFrame);
  EXPECT_EQ(customers().size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(DirtyOrPoleOff, SpawningStops, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Trash10" : "PoleOff"; });

TEST_F(ShopTest, ACustomerGivesUpOneSecondAfterItsPatienceAndCostsTenReputation) {
  open(2, {{"rp", 50}});
  noCars();
  Handle<CustomerHandler> c(customers().at(0));
  const float patience = c->TotalTime;
  ASSERT_EQ(waitForCounter(90), c.get());
  run(patience + 0.9);
  EXPECT_FALSE(c->DealDone) << "still waiting just before T + 1 s";
  EXPECT_EQ(Prefs::GetInt("rp"), 50);
  EXPECT_TRUE(shown("CustomerWaitingImg"));
  run(0.2);
  EXPECT_TRUE(c->DealDone);
  EXPECT_EQ(taskLine(), "Customer Has Left U");
  EXPECT_EQ(Prefs::GetInt("rp"), 40);
  EXPECT_FALSE(shown("CustomerWaitingImg"));
  ASSERT_TRUE(runUntil([&] { return !c; }, 60)) << "it walks out and is gone at the exit";
  EXPECT_EQ(Prefs::GetInt("rp"), 40) << "fined once";
  EXPECT_EQ(spawner().ActiveCustomers, static_cast<int>(customers().size()));
}

}  // namespace
}  // namespace station_test
