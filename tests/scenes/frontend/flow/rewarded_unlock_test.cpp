// A new player's way to the night mode: the consent form on first start, the menu, the
// loading screen's interstitial, and two rewarded videos watched through the mode
// selection's lock button, each to the end of its countdown and closed. And the welcome
// card's coin offer, paid by the video its button leads to.
#include "game/ads/monetization_manager_mediation.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/consent.h"
#include "kits/ad_sdk/full_screen_ad.h"
#include "tests/scenes/frontend/flow/flow_fixture.h"

namespace flowtest {
namespace {

class RewardedUnlock : public SceneFlowTest {
 protected:
  RewardedUnlock() {
    ad_sdk::SimConfig c;
    c.seed = 5;
    rt.service<ad_sdk::AdSim>().configure(c);
  }
  bool advertUp() const { return ad_sdk::FullScreenAd::current() != nullptr; }
  // The splash offers the app-open ad 7 s in; the splash waits under it until it is closed.
  void closeAppOpenAd() {
    ASSERT_TRUE(waitFor([this] { return advertUp(); }, 9)) << "the splash shows the app-open ad";
    EXPECT_EQ(rt.activeSceneName(), "Splash");
    play(2);
    EXPECT_EQ(rt.activeSceneName(), "Splash") << "the splash stands still under the advert";
    tap("AdCloseButton");
  }
  ui::Text* label() { return GameObject::Find("videoText")->GetComponent<ui::Text>(); }
  std::string textNamed(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->GetComponent<ui::Text>() ? go->GetComponent<ui::Text>()->text : "(none)";
  }
  bool shownNamed(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && ui::IsVisible(*go);
  }
};

TEST_F(RewardedUnlock, TwoRewardedVideosWatchedThroughTheLockUnlockTheNightMode) {
  start("Splash");
  ASSERT_TRUE(waitFor([] { return ad_sdk::consent::ConsentPanel::current() != nullptr; }, 2))
      << "the consent form comes on first start";
  tap("ConsentAllowButton");
  closeAppOpenAd();
  ASSERT_LT(playUntil("MainMenu", 3), 3);
  play(1);
  tap("ShopContinueButton");
  play(1);
  tap("PlayButton");
  ASSERT_LT(playUntil("Loading", 2), 2);
  ASSERT_TRUE(waitFor([this] { return advertUp(); }, 2)) << "the loading screen offers an interstitial";
  play(0.5);
  tap("AdCloseButton");
  ASSERT_LT(playUntil("ModeSelection", 8), 8);
  play(0.5);
  EXPECT_EQ(label()->text, "WATCH 2 VIDEOS TO UNLOCK");

  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE("video " + std::to_string(watched));
    tap("VideoButton");
    ASSERT_TRUE(waitFor([this] { return advertUp(); }, 1)) << "a rewarded video plays";
    play(4);
    EXPECT_EQ(Prefs::GetInt("weathervideounlock"), watched - 1) << "no reward before the countdown ends";
    play(1.5);
    tap("AdCloseButton");
    play(0.5);
    EXPECT_FALSE(advertUp());
    EXPECT_EQ(Prefs::GetInt("weathervideounlock"), watched);
    if (watched == 1) {
      EXPECT_EQ(label()->text, "WATCH VIDEO TO UNLOCK");
      EXPECT_NE(GameObject::Find("VideoButton"), nullptr);
      play(2);  // the next video loads
    }
  }
  EXPECT_EQ(GameObject::Find("VideoButton"), nullptr) << "the lock is gone";
  tap("NightMode");
  tap("NextButton");
  EXPECT_EQ(Prefs::GetInt("WeatherSelect"), 1);
}

TEST_F(RewardedUnlock, ClosingAVideoEarlyLeavesTheLockAsItWas) {
  Prefs::SetInt(ad_sdk::consent::kAnswerKey, ad_sdk::consent::Allowed);
  start("Splash");
  closeAppOpenAd();
  ASSERT_LT(playUntil("MainMenu", 3), 3);
  // The mode selection straight from here: both networks are up since the splash.
  rt.loadSceneNow("ModeSelection");
  play(0.5);
  tap("VideoButton");
  ASSERT_TRUE(waitFor([this] { return advertUp(); }, 1));
  play(2);
  tap("AdCloseButton");
  play(6);
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 0);
  EXPECT_EQ(label()->text, "WATCH 2 VIDEOS TO UNLOCK");
}

TEST_F(RewardedUnlock, TheWelcomeCardsCoinsArePaidByTheVideoItsButtonLeadsTo) {
  Prefs::SetInt(ad_sdk::consent::kAnswerKey, ad_sdk::consent::Allowed);
  start("Splash");
  closeAppOpenAd();
  ASSERT_LT(playUntil("MainMenu", 3), 3);
  play(1);
  const int coins = Prefs::GetInt("Coins");
  EXPECT_EQ(textNamed("CoinOfferText"), "DAILY REWARD: 100 FREE COINS");

  tap("CoinOfferButton");
  play(0.6);
  EXPECT_FALSE(shownNamed("ShopContinueButton")) << "the card made way";
  ASSERT_TRUE(shownNamed("DailyRewardYesButton")) << "for the daily reward's own offer";
  EXPECT_EQ(textNamed("DailyRewardOffer"), "Watch a short video and get 100 coins!");
  EXPECT_EQ(Prefs::GetInt("Coins"), coins) << "the coins come with the video, not the button";

  tap("DailyRewardYesButton");
  ASSERT_TRUE(waitFor([this] { return advertUp(); }, 1)) << "a rewarded video plays";
  play(5.5);
  tap("AdCloseButton");
  play(0.5);
  EXPECT_EQ(Prefs::GetInt("Coins"), coins + 100) << "the promised 100, once";
  EXPECT_FALSE(shownNamed("DailyRewardYesButton"));
  EXPECT_EQ(textNamed("MainMenuCashText"), std::string("$").append(std::to_string(coins + 100)));
  ASSERT_TRUE(shownNamed("PlayButton")) << "back on the menu";
}

}  // namespace
}  // namespace flowtest
