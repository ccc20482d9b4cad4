// The checkout's rules on the real station: the out-of-stock offer with its reward and its
// refusal, the shelf displays over two sales, the thank-you voice, a scan pressed twice,
// and one tool in the hand (scanner, basket, trash bag, water gun).
#include "game/ads/reward_routes.h"
#include "game/shop/basket_manager.h"
#include "tests/scenes/station/shop/shop_fixture.h"

namespace station_test {
namespace {

// serve() runs twice on one customer. The first press finds no stock and opens the offer, leaving
// DealStart and DealDone false, so the second press can still start a sale.
TEST_F(ShopTest, OutOfStockTheOfferedVideoRestocksAndTheSameCustomerIsServed) {
  open(0);
  CustomerHandler* c = waitForCounter(60);
  ASSERT_NE(c, nullptr);
  Handle<CustomerHandler> h(c);
  serve(*c);
  EXPECT_EQ(taskLine(), "Shop Items Are Out Of Stock.Order Them From Computer");
  EXPECT_TRUE(shown("ShopRewardVideoPannel"));
  EXPECT_TRUE(ads().bigBannerShown());
  EXPECT_FALSE(c->DealStart) << "nothing is sold yet";
  EXPECT_TRUE(goodsOnCounter().empty());

  ASSERT_TRUE(press("ShopWatchAdBtn"));
  // No video plays here, so the press may set the ad id but must not touch the stock. The test
  // then fires the reward itself through the route of the same number, 4.
  EXPECT_EQ(ads().adId, 4);
  EXPECT_EQ(Prefs::GetInt("shopstock"), 0) << "no network here: no video, no reward";
  // The video's reward, as the ad facade routes it.
  ASSERT_TRUE(RewardRoutes::Call(4));
  rt.step(kFrame);
  EXPECT_EQ(Prefs::GetInt("shopstock"), 2);
  EXPECT_TRUE(shown("ShelfStock1")) << "the restocked shelf";
  EXPECT_EQ(taskLine(), "Interacte With Customer");
  EXPECT_FALSE(shown("ShopRewardVideoPannel"));
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_FALSE(c->DealDone) << "the customer keeps waiting";

  // Read after the reward, so that the difference below holds the sale's 30 coins and nothing the
  // reward may have changed.
  const int coins = Prefs::GetInt("Coins");
  serve(*c);
  EXPECT_TRUE(c->DealStart);
  scanAll();
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 30);
  // The reward brought the stock from 0 to 2, and a sale takes one unit however many goods were
  // scanned: 2 - 1 = 1.
  EXPECT_EQ(Prefs::GetInt("shopstock"), 1);
}

TEST_F(ShopTest, OutOfStockDeclinedTheCustomerLeavesWithoutAFine) {
  // Reputation starts at 50 so that a fine would show: a customer who gives up at the counter
  // costs 10, which would leave 40.
  open(0, {{"rp", 50}});
  noCars();
  CustomerHandler* c = waitForCounter(60);
  ASSERT_NE(c, nullptr);
  Handle<CustomerHandler> h(c);
  serve(*c);
  ASSERT_TRUE(shown("ShopRewardVideoPannel"));
  // Declined with a few seconds of patience left: it is on its way out when they run out.
  c->TimeToWait = 3;
  ASSERT_TRUE(press("ShopNoThanksBtn"));
  EXPECT_TRUE(c->DealDone);
  EXPECT_FALSE(shown("ShopRewardVideoPannel"));
  EXPECT_FALSE(shown("CustomerWaitingImg"));
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_EQ(Prefs::GetInt("shopstock"), 0);
  ASSERT_TRUE(runUntil([&] { return !c->FirstPosOccur; }, 10)) << "it walks away from the counter";
  run(0.1);
  EXPECT_FALSE(c->TimerImage->activeSelf()) << "no countdown on the way out";
  // The handle turns empty when the customer is destroyed. Its walk out has to outlast the 3
  // seconds of patience for a late fine to show up in the checks below. The raw pointer c must not
  // be used after this.
  ASSERT_TRUE(runUntil([&] { return !h; }, 60)) << "the customer never left";
  EXPECT_EQ(Prefs::GetInt("rp"), 50) << "a declined customer is not fined as one who gave up";
  EXPECT_NE(taskLine(), "Customer Has Left U");
}

TEST_F(ShopTest, TwoSalesFromAFullShopEmptyTheFirstDisplayAtEight) {
  open(10);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(shown("ShelfStock" + std::to_string(i)));
  for (int sale = 1; sale <= 2; ++sale) {
    SCOPED_TRACE(sale);
    // The limit is longer than in the other tests because the second round may have to wait for a
    // new customer to be sent, browse and queue.
    CustomerHandler* c = waitForCounter(150);
    ASSERT_NE(c, nullptr);
    Handle<CustomerHandler> h(c);
    const int coins = Prefs::GetInt("Coins"), rp = Prefs::GetInt("rp");
    serve(*c);
    // Counted before scanning, because goodsOnCounter() lists active goods and a scanned one is
    // switched off.
    const int goods = static_cast<int>(goodsOnCounter().size());
    scanAll();
    EXPECT_EQ(Prefs::GetInt("Coins"), coins + 30) << goods << " goods pay the same";
    // A lower bound, since the fuel cars stay on the road in this test and can move the reputation
    // too.
    EXPECT_GE(Prefs::GetInt("rp"), rp + 20);
    EXPECT_EQ(Prefs::GetInt("shopstock"), 10 - sale);
    // The served customer must be gone before the next round, or waitForCounter() could hand back
    // the same one.
    ASSERT_TRUE(runUntil([&] { return !h; }, 60));
  }
  // Displays empty from the first one up as stock is sold, while a station loaded with little
  // stock fills them from the first one up, as the next test shows.
  EXPECT_FALSE(shown("ShelfStock1")) << "eight units: the first display is empty";
  for (int i = 2; i <= 5; ++i) EXPECT_TRUE(shown("ShelfStock" + std::to_string(i)));
  // One display stands for two units, rounded up: 10 units give 5, 9 still give 5, and 8 give 4.
  EXPECT_EQ(Prefs::GetInt("currentstock"), 4) << "one pair of stock gone";
}

TEST_F(ShopTest, ThreeUnitsOfStockShowTwoDisplays) {
  // open() presets currentstock to (3 + 1) / 2 = 2, so the odd third unit still gets a display of
  // its own.
  open(3);
  EXPECT_TRUE(shown("ShelfStock1"));
  EXPECT_TRUE(shown("ShelfStock2"));
  EXPECT_FALSE(shown("ShelfStock3"));
}

TEST_F(ShopTest, TheThankYouVoiceFollowsTheCustomer) {
  open(10);
  noCars();
  // The station closes, so that the looks come one at a time, in order, by hand.
  for (CustomerHandler* other : customers()) Destroy(&other->gameObject());
  // These customers were destroyed on the spot and did not leave by the exit, so the count is set
  // back by hand.
  spawner().ActiveCustomers = 0;
  Prefs::SetInt("Handle", 0);
  // Goes through every customer prefab the spawner holds, so a look added later is covered as
  // well.
  for (size_t look = 0; look < spawner().Customers.size(); ++look) {
    Handle<CustomerHandler> c(Instantiate(spawner().Customers[look], scenes::station::kCustomerSpawnPos[0])
                                  ->GetComponent<CustomerHandler>());
    const bool female = c->Female;
    SCOPED_TRACE(spawner().Customers[look].name);
    // Tests the handle first, so a customer that vanishes on the way fails the wait and is not
    // dereferenced.
    ASSERT_TRUE(runUntil([&] { return c && c->FirstPosOccur; }, 90));
    // The audio counters run on over the whole test, so each look is judged by the difference from
    // these values.
    const int male = audio().starts("MaleThankyou"), woman = audio().starts("FemaleThankyou");
    serve(*c);
    scanAll();
    EXPECT_EQ(audio().starts("FemaleThankyou") - woman, female ? 1 : 0);
    EXPECT_EQ(audio().starts("MaleThankyou") - male, female ? 0 : 1);
    ASSERT_TRUE(runUntil([&] { return !c; }, 60));
  }
}

TEST_F(ShopTest, AScanPressedTwiceCountsTheGoodOnce) {
  open(4);
  CustomerHandler* c = waitForCounter(60);
  ASSERT_NE(c, nullptr);
  serve(*c);
  ASSERT_TRUE(press("BarCodeScannerBtn"));
  // Taken once, before any scan, so that the indices stay valid while goods disappear from the
  // counter.
  std::vector<GameObject*> goods = goodsOnCounter();
  lookAt(goods[0]->transform().position());
  ASSERT_TRUE(press("BarcodeScanBtn"));
  EXPECT_TRUE(aim().Scaing);
  // The result is left unchecked on purpose: whether or not the button still takes a press, the
  // count below must be the same.
  press("BarcodeScanBtn");  // again, during the beep
  run(0.6);
  // With a single good the sale is already complete and the counter is back at 0. With more goods
  // it stands at 1, where a double count would give 2.
  EXPECT_EQ(sale().itemsscan, goods.size() == 1 ? 0 : 1) << "one good, one count";
  EXPECT_EQ(audio().starts("ScanClip"), 1);
  for (size_t i = 1; i < goods.size(); ++i) scan(goods[i]);
  EXPECT_EQ(Prefs::GetInt("shopstock"), 3) << "the sale adds up and completes";
}

// --- One tool in the hand ----------------------------------------------------------------

TEST_F(ShopTest, TakingTheScannerDropsACarriedBag) {
  open(4);
  walkTo(kServeSpot);
  // Created in the air less than a metre from the serving spot, then given a second to fall and
  // settle before the aim is taken.
  Handle<GameObject> bag(Instantiate(aim().TrashBagPrefab, {63, 1.2f, 138.2f}));
  run(1.0);
  lookAt(bag->transform().position());
  ASSERT_TRUE(press("TrashBagBtn"));
  run(0.3);
  ASSERT_TRUE(aim().TrashBagPick);
  ASSERT_TRUE(press("BarCodeScannerBtn"));
  EXPECT_TRUE(scanner().barcodepick);
  EXPECT_FALSE(aim().TrashBagPick) << "the bag is dropped";
  // A carried bag hangs under the player's carrying point, so having no parent shows that it was
  // really let go.
  EXPECT_EQ(bag->transform().parent(), nullptr);
  EXPECT_EQ(audio().starts("BarCodePickclip"), 2) << "the bag's pick and the scanner's";
}

TEST_F(ShopTest, LeavingTheCounterPutsTheScannerBack) {
  open(4);
  walkTo(kServeSpot);
  ASSERT_TRUE(press("BarCodeScannerBtn"));
  ASSERT_TRUE(scanner().barcodepick);
  // A point on the customers' side of the counter, outside the zone that sets the counter flag.
  walkTo({59, 0, 133});
  EXPECT_FALSE(aim().counter);
  EXPECT_FALSE(scanner().barcodepick);
  EXPECT_TRUE(shown("ShopBarCode"));
  EXPECT_FALSE(shown("HandBarCode"));
  EXPECT_FALSE(shown("BarCodeScannerBtn"));
}

TEST_F(ShopTest, TheBasketPutsBackAHeldWaterGun) {
  open(4, {{"WaterModeUnlock", 1}});
  // The order matters: the basket starts put away, so the first press takes it out and the second
  // puts it back. The gun flag is set again in each round because the press before cleared it.
  for (bool takeOut : {true, false}) {
    SCOPED_TRACE(takeOut ? "taking the basket out" : "putting it away");
    // The gun in the hand, as its button leaves it.
    aim().WaterGunPick = true;
    ASSERT_TRUE(press("BasketButton"));
    EXPECT_EQ(BasketManager::instance->basketPick, takeOut);
    EXPECT_FALSE(aim().WaterGunPick) << "the gun goes back on its tank";
    EXPECT_TRUE(shown("TouchControlsPanel"));
  }
}

}  // namespace
}  // namespace station_test
