// A shop customer served as a player serves one: the customer comes in, browses a shelf,
// queues and waits at the counter; the player walks behind the counter, serves it, takes the
// scanner, scans every good and is paid; the customer thanks, leaves and is gone at the exit.
#include "engine/ui/graphic.h"
#include "tests/scenes/station/shop/shop_fixture.h"

namespace station_test {
namespace {

using scenes::station::kQueueFirst;

// One visit from door to exit in a single test: each stage relies on the state left by the one
// before, so ASSERT stops the run where a later step would make no sense.
TEST_F(ShopTest, ACustomerIsServedThroughTheCounterAndTheScanner) {
  open(2);
  ASSERT_EQ(spawner().ActiveCustomers, 1) << "the open station sends a customer at once";
  // A handle and not a raw pointer, because the customer is destroyed at the end and the test
  // waits for that.
  Handle<CustomerHandler> customer(customers().at(0));
  rt.step(kFrame);  // its start
  EXPECT_EQ(customer->dest.get(), &find("ShelfSpotP1")->transform()) << "two units of stock fill the first shelf";
  EXPECT_TRUE(shown("ShelfStock1"));
  EXPECT_FALSE(shown("ShelfStock2"));
  EXPECT_FALSE(customer->TimerImage->activeSelf()) << "no countdown before the counter";

  ASSERT_TRUE(runUntil([&] { return customer->browsing(); }, 60)) << "the customer never reached its shelf";
  EXPECT_FALSE(customer->agent->enabled()) << "it stands still to browse";
  EXPECT_FALSE(customer->anim->GetBool("Walk"));
  // Brackets the browsing time: not finished at 2.5 seconds, finished at 3.5.
  run(2.5);
  EXPECT_FALSE(customer->IsShopPostionDone) << "browsing lasts about three seconds";
  run(1.0);
  EXPECT_TRUE(customer->IsShopPostionDone);

  ASSERT_EQ(waitForCounter(60), customer.get()) << "the customer never reached the counter";
  EXPECT_EQ(taskLine(), "Customer Arrive Deal Him");
  EXPECT_TRUE(queue().FirstPosOccur);
  // Despite its name, FirstPosFree is true while a customer stands in the place.
  EXPECT_TRUE(queue().FirstPosFree) << "it stands in the place's trigger";
  EXPECT_LT(Distance(customer->transform().position(), kQueueFirst), 0.6f);
  run(0.2);
  EXPECT_TRUE(customer->TimerStart);
  EXPECT_TRUE(customer->TimerImage->activeInHierarchy()) << "the countdown over its head";
  EXPECT_TRUE(shown("CustomerWaitingImg")) << "and the HUD's marker";
  run(2.0);
  EXPECT_LT(customer->TimeToWait, customer->TotalTime) << "the countdown runs";

  // The player comes round behind the counter and serves it.
  walkTo(kServeSpot);
  ASSERT_TRUE(aim().counter) << "behind the counter";
  EXPECT_TRUE(shown("BarCodeScannerBtn"));
  faceCustomer(*customer);
  ASSERT_TRUE(shown("CustomerIntercationBtn")) << "the serve button shows for the customer at the counter";
  // Read just before the sale, so that the pay and the reputation are checked as differences.
  const int coins = Prefs::GetInt("Coins"), rp = Prefs::GetInt("rp");
  ASSERT_TRUE(press("CustomerIntercationBtn"));
  EXPECT_TRUE(customer->DealStart);
  EXPECT_FALSE(customer->TimerImage->activeSelf());
  EXPECT_FALSE(shown("CustomerWaitingImg"));
  EXPECT_EQ(taskLine(), "Open BarCode Scanner And Scan Items");
  EXPECT_TRUE(find("BarCodeScannerBtn")->GetComponent<Animator>()->enabled()) << "the scanner button pulses";
  // The list is kept for the whole sale. Scanned goods are switched off and drop out of
  // goodsOnCounter(), but can still be checked through these pointers.
  const std::vector<GameObject*> goods = goodsOnCounter();
  ASSERT_GE(goods.size(), 1u);
  ASSERT_LE(goods.size(), 4u);
  EXPECT_EQ(static_cast<int>(goods.size()), sale().items);
  const float patience = customer->TimeToWait;
  run(3.0);
  // Exact equality of floats is right here: a stopped countdown leaves the value untouched, and
  // the slightest tick would show.
  EXPECT_EQ(customer->TimeToWait, patience) << "serving stops the countdown";

  // Without the scanner a good only asks for it.
  lookAt(goods[0]->transform().position());
  EXPECT_EQ(taskLine(), "Trun On BarCode Scanner");
  EXPECT_FALSE(shown("BarcodeScanBtn"));
  ASSERT_TRUE(press("BarCodeScannerBtn"));
  EXPECT_TRUE(scanner().barcodepick);
  EXPECT_TRUE(shown("HandBarCode"));
  EXPECT_FALSE(shown("ShopBarCode"));
  EXPECT_FALSE(find("BarCodeScannerBtn")->GetComponent<Animator>()->enabled()) << "the pulse stops";

  for (size_t i = 0; i < goods.size(); ++i) {
    scan(goods[i]);
    // An ASSERT inside scan() returns from that helper alone, so the test has to stop itself.
    if (HasFatalFailure()) return;
    EXPECT_FALSE(goods[i]->activeSelf()) << "a scanned good leaves the counter";
  }
  EXPECT_EQ(audio().starts("ScanClip"), static_cast<int>(goods.size()));
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 30);
  EXPECT_EQ(Prefs::GetInt("rp"), rp + 20);
  EXPECT_EQ(Prefs::GetInt("shopstock"), 1);
  // The stock went from 2 to 1, and (1 + 1) / 2 is still 1, so the first display stays up. It
  // would take the second unit to empty it.
  EXPECT_EQ(Prefs::GetInt("currentstock"), 1) << "an odd stock empties no display";
  EXPECT_TRUE(shown("ShelfStock1"));
  EXPECT_EQ(taskLine(), "");
  // The bubble is found by position, as the second child beside the countdown image, and its text
  // as the bubble's first child. Reordering those children breaks these checks.
  GameObject* bubble = &customer->TimerImage->transform().parent()->GetChild(1)->gameObject();
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(bubble->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->text, "THANK YOU");
  EXPECT_EQ(audio().starts(customer->Female ? "FemaleThankyou" : "MaleThankyou"), 1);
  EXPECT_FALSE(customer->DealDone) << "it thanks for two seconds";
  // The wait after the last scan has already used up part of the thanks, so two more seconds are
  // enough to see its end.
  run(2.0);
  EXPECT_TRUE(customer->DealDone);
  EXPECT_FALSE(bubble->activeSelf());

  ASSERT_TRUE(runUntil([&] { return !customer; }, 60)) << "the customer was not removed at the exit";
  // Compared with the customers alive and not with 0, because the open station may have sent new
  // ones in the meantime.
  EXPECT_EQ(spawner().ActiveCustomers, static_cast<int>(customers().size())) << "taken off the count";
  EXPECT_FALSE(queue().FirstPosOccur) << "the counter place is free again";
}

}  // namespace
}  // namespace station_test
