// The fuel pump with a car waiting at it: the order drawn on the fill press, the panel held
// to fill, payment, and the short tank's offer with its reward and its refusal.
#include "fuel_fixture.h"

#include "game/ads/monetization_manager_mediation.h"

namespace fuel_test {
namespace {

// Seeds the random source so that the pump's next draw is `n` (an order of 2n kilograms).
void seedOrder(int n) {
  for (std::uint64_t s = 1;; ++s) {
    Random::seed(s);
    if (Random::Range(1, 6) == n) {
      Random::seed(s);
      return;
    }
  }
}

class Pump : public FuelTest {
 protected:
  // Presses the fill button for an order of `kg` and waits for the panel.
  void pressFill(int kg) {
    seedOrder(kg / 2);
    pump->FillPetroll();
    ASSERT_EQ(pump->PetrolToFill, static_cast<float>(kg));
  }
  void hold(float seconds) {
    pump->PetrolbuttonDown();
    run(seconds);
    pump->PetrolbuttonUp();
  }
  int shownMark() const {
    int shown = -1;
    for (int i = 0; i < 5; ++i)
      if (amountMarks[static_cast<size_t>(i)]->activeSelf()) shown = shown == -1 ? i : 99;
    return shown;
  }
};

struct Order {
  int kg;
  int tank;
};

class PumpOrders : public Pump, public ::testing::WithParamInterface<Order> {};

// Every order size, each with a tank that holds exactly enough: filled, paid 4 per
// kilogram, the popup shows 3 per kilogram, 20 reputation, the tank down by the order.
TEST_P(PumpOrders, FillsPaysAndSendsTheCarOn) {
  const Order o = GetParam();
  Prefs::SetInt("petrol", o.tank);
  Prefs::SetInt("Coins", 10);
  Prefs::SetInt("rp", 0);
  CarParts car = carWaitingAtPump();
  pressFill(o.kg);
  EXPECT_EQ(shownMark(), o.kg / 2 - 1) << "one of the five marks, the order's";
  EXPECT_FLOAT_EQ(pump->fillValue, 0.1f * static_cast<float>(o.kg));
  EXPECT_FALSE(offerPanel->activeSelf());
  run(0.98f);
  EXPECT_FALSE(fillPanel->activeSelf()) << "the panel comes a second after the press";
  run(0.04f);
  ASSERT_TRUE(fillPanel->activeSelf());
  EXPECT_EQ(gasOrder->text, std::to_string(o.kg) + "KG");
  EXPECT_EQ(gasFilled->text, "0.0kg");
  EXPECT_FALSE(touchControls->activeSelf());
  EXPECT_FALSE(navigationCanvas->enabled());
  EXPECT_FALSE(car.visit->TimerBG->activeSelf()) << "the pump zone took the start of filling";
  EXPECT_FALSE(carWaitingImg->activeSelf());
  EXPECT_FALSE(petrolPipe->GetComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(car.visit->pumpAnimation->activeSelf());
  EXPECT_NEAR(car.flap->transform().localEulerAngles().y, 140, 0.5f) << "the filler flap is open";
  const float countdown = car.visit->TimeToWait;

  // Held to the end: one kilogram a second, then it stops by itself.
  pump->PetrolbuttonDown();
  ASSERT_TRUE(stepUntil([&] { return !pump->PetrolFill; }, static_cast<float>(o.kg) + 1));
  EXPECT_NEAR(pump->FillImageValue * 10, static_cast<float>(o.kg), 0.05f);
  pump->PetrolbuttonUp();
  EXPECT_EQ(car.visit->TimeToWait, countdown) << "the countdown stopped";
  EXPECT_EQ(pref("Coins"), 10) << "paid only once the popup is up";

  ASSERT_TRUE(stepUntil([&] { return coinPopup->activeSelf(); }, 1.1f));
  EXPECT_EQ(coinPopupText->text, "$" + std::to_string(3 * o.kg));
  run(0.05f);
  EXPECT_EQ(pref("Coins"), 10 + 4 * o.kg);
  EXPECT_EQ(pref("petrol"), o.tank - o.kg);
  EXPECT_EQ(pref("FirstTimeCar"), 1);
  EXPECT_FALSE(fillPanel->activeSelf());
  EXPECT_TRUE(touchControls->activeSelf());
  EXPECT_TRUE(navigationCanvas->enabled());
  EXPECT_EQ(pref("rp"), 0);
  run(1.0f);
  EXPECT_EQ(pref("rp"), 20);
  EXPECT_FALSE(coinPopup->activeSelf());
  EXPECT_NEAR(car.flap->transform().localEulerAngles().y, 0, 0.5f) << "and shut again";

  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return !root; }, 40)) << "the driver gets in and the car leaves";
  EXPECT_EQ(pref("Coins"), 10 + 4 * o.kg) << "paid once";
  EXPECT_EQ(pref("rp"), 20);
}
INSTANTIATE_TEST_SUITE_P(Orders, PumpOrders,
                         ::testing::Values(Order{2, 2}, Order{6, 6}, Order{10, 10}, Order{10, 60}),
                         [](const ::testing::TestParamInfo<Order>& i) {
                           return std::to_string(i.param.kg) + "kgFrom" + std::to_string(i.param.tank);
                         });

TEST_F(Pump, ReleasingHalfWayKeepsTheFilledAmount) {
  Prefs::SetInt("petrol", 50);
  carWaitingAtPump();
  pressFill(8);
  run(1.02f);
  hold(3);
  EXPECT_NEAR(pump->FillImageValue * 10, 3.0f, 0.05f);
  EXPECT_EQ(gasFilled->text, "3.0KG");
  run(2);
  EXPECT_NEAR(pump->FillImageValue * 10, 3.0f, 0.05f) << "nothing flows while the button is up";
  EXPECT_NEAR(pump->FillImage->fillAmount, 0.3f, 0.01f) << "the bar has caught up with the amount";
  hold(2);
  EXPECT_NEAR(pump->FillImageValue * 10, 5.0f, 0.05f) << "pressing again continues";
  EXPECT_FALSE(pump->petrolFillingDone);
}

TEST_F(Pump, AShortTankOffersAVideoThatAddsTenKilograms) {
  Prefs::SetInt("petrol", 5);
  CarParts car = carWaitingAtPump();
  pressFill(6);
  EXPECT_EQ(task(), "Not Enough Gas.Order Gas From Computer");
  EXPECT_TRUE(offerPanel->activeSelf());
  EXPECT_TRUE(AdFacade().bigBannerShown());
  EXPECT_FALSE(pump->petrolfillingstart);
  run(1.5f);
  EXPECT_FALSE(fillPanel->activeSelf()) << "no panel for a short tank";
  EXPECT_TRUE(car.visit->TimerBG->activeSelf()) << "the car keeps waiting";

  // Watching asks for a rewarded video on route 5; the network's reward comes back there.
  const int before = AdFacade().rewardedRequests();
  pump->WatchAd();
  EXPECT_EQ(AdFacade().adId, 5);
  EXPECT_EQ(AdFacade().rewardedRequests(), before + 1);
  EXPECT_EQ(pref("petrol"), 5) << "nothing until the video is watched";
  AdFacade().RewardedVideoComplete();
  EXPECT_EQ(pref("petrol"), 15) << "9 more than the order of 6";
  EXPECT_EQ(task(), "Fill The Gas");
  EXPECT_FALSE(offerPanel->activeSelf());
  EXPECT_FALSE(AdFacade().bigBannerShown());

  // The next press draws a new order, which the tank now covers.
  pressFill(4);
  run(1.05f);
  EXPECT_TRUE(fillPanel->activeSelf());
  EXPECT_EQ(gasOrder->text, "4KG");
}

TEST_F(Pump, DecliningTheOfferSendsTheCarAwayUnservedForTenReputation) {
  Prefs::SetInt("petrol", 1);
  Prefs::SetInt("rp", 40);
  Prefs::SetInt("Coins", 10);
  CarParts car = carWaitingAtPump();
  pressFill(2);
  ASSERT_TRUE(offerPanel->activeSelf());
  pump->NoThanks();
  EXPECT_FALSE(offerPanel->activeSelf());
  EXPECT_FALSE(carWaitingImg->activeSelf());
  EXPECT_FALSE(AdFacade().bigBannerShown());
  run(0.05f);
  EXPECT_EQ(pref("rp"), 30);
  EXPECT_FALSE(pump->NoPetrol);
  EXPECT_FALSE(car.visit->TimerBG->activeSelf());
  EXPECT_FALSE(car.visit->CarPetrolFiller->activeSelf());
  Handle<GameObject> root(car.root);
  ASSERT_TRUE(stepUntil([&] { return !root; }, 40)) << "the car leaves";
  EXPECT_EQ(pref("rp"), 30);
  EXPECT_EQ(pref("Coins"), 10);
  EXPECT_EQ(pref("petrol"), 1);
}

TEST_F(Pump, AStopEndedWithNoCarInTheZoneEndsTheNextCarsStop) {
  pump->CarGo = true;  // as a wash car giving up elsewhere leaves it
  CarParts car = placeCar(10);
  ASSERT_TRUE(stepUntil([&] { return car.visit->Gasstationstop; }, 15));
  run(kFrame);
  EXPECT_FALSE(car.visit->Gasstationstop);
  EXPECT_FALSE(pump->CarGo);
}

}  // namespace
}  // namespace fuel_test
