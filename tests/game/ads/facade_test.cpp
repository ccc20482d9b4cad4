// The facade on the mediation SDK: its retry schedule, the rewarded interstitial standing
// in for a missing rewarded video, the hand-over to the second network with the same route,
// banners, and the interstitial switch.
#include <cmath>
#include <vector>

#include "game/ads/ad_settings.h"
#include "kits/ad_sdk/mediation_sdk.h"
#include "tests/game/ads/ads_fixture.h"

namespace adstest {
namespace {

TEST(RetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
  // Taken after the count went up: the first failure waits 2 s.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 1; attempt <= 8; ++attempt)
    EXPECT_EQ(MonetizationManagerMediation::RetryDelay(attempt), expected[attempt - 1]) << attempt;
}

TEST_F(AdsTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourAndASuccessResetsIt) {
  // Only the interstitial answers; the other two kinds never do, so they leave the count alone.
  sim().holdLoads(Sdk::Mediation, Format::Rewarded, true);
  sim().holdLoads(Sdk::Mediation, Format::RewardedInterstitial, true);
  sim().failNextLoads(Sdk::Mediation, Format::Interstitial, 8);
  makeNetworks();
  play(0.6);  // consent and both start-ups
  ASSERT_TRUE(facade().started());
  play(400);
  std::vector<double> t = sim().loadTimes(Sdk::Mediation, Format::Interstitial);
  ASSERT_GE(t.size(), 9u);
  // Each load is answered a second after it was asked; the retry waits after the answer.
  const double waits[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(t[i + 1] - t[i], 1 + waits[i], 0.05) << "retry " << i + 1;
  EXPECT_EQ(facade().retryAttempt, 0) << "the ninth load filled";

  // Two more failures, then a rewarded video loads: the next retry waits 2 s again.
  sim().failNextLoads(ad_sdk::Sdk::Mediation, Format::Interstitial, 3);
  ad_sdk::MediationSdk::get().Show(Format::Interstitial, facade().InterstitialID);
  play(0.2);
  close();  // the reload fails, and again after 2 s
  play(1 + 2 + 1 + 0.5);
  EXPECT_EQ(facade().retryAttempt, 2);
  sim().holdLoads(Sdk::Mediation, Format::Rewarded, false);
  play(1.1);
  EXPECT_EQ(facade().retryAttempt, 0);
  size_t before = sim().loadTimes(Sdk::Mediation, Format::Interstitial).size();
  play(4 - 1.1 - 0.5 + 1 + 0.2);  // the pending 4 s retry fails: the count is 1 again
  EXPECT_EQ(sim().loadTimes(Sdk::Mediation, Format::Interstitial).size(), before + 1);
  EXPECT_EQ(facade().retryAttempt, 1);
}

TEST_F(AdsTest, RouteFiveWithOnlyTheRewardedInterstitialReadyStillPaysThatRoute) {
  sim().holdLoads(Sdk::Mediation, Format::Rewarded, true);
  startAds();
  RewardRecorder* pump = bindRoute(5);
  RewardRecorder* other = bindRoute(7);
  facade().adId = 5;
  facade().ShowRewardedVideoMediation();
  ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
  EXPECT_EQ(pump->rewards, 1);
  EXPECT_EQ(other->rewards, 0);
  EXPECT_EQ(facade().adId, 0);
  EXPECT_EQ(sim().loadsRequested(Sdk::Mediation, Format::RewardedInterstitial), 2) << "reloaded when closed";
}

TEST_F(AdsTest, WithNothingOnTheMediationSideTheSecondNetworkPaysTheSameRoute) {
  for (Format f : {Format::Rewarded, Format::RewardedInterstitial}) sim().holdLoads(Sdk::Mediation, f, true);
  startAds();
  RewardRecorder* mode = bindRoute(7);
  LogCapture log;
  facade().adId = 7;
  facade().ShowRewardedVideoMediation();
  ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
  EXPECT_EQ(mode->rewards, 1);
  EXPECT_EQ(network().adId, 0);
  EXPECT_EQ(facade().adId, 7) << "the network leaves the facade's route for the next request to overwrite";
  EXPECT_TRUE(log.contains("Rewarded ad rewarded the user. Type: reward, amount: 1."));
}

TEST_F(AdsTest, ClosingEarlyPaysNothingAndTheAdvertIsReloaded) {
  startAds();
  RewardRecorder* r = bindRoute(6);
  facade().adId = 6;
  facade().ShowRewardedVideoMediation();
  play(2);
  close();
  play(sim().config().rewardedSeconds);
  EXPECT_EQ(r->rewards, 0);
  EXPECT_EQ(facade().adId, 6);
  play(1.1);
  EXPECT_TRUE(ad_sdk::MediationSdk::get().IsReady(Format::Rewarded, facade().RewardedID));
}

TEST_F(AdsTest, RouteZeroOrOutOfRangeChangesNothing) {
  startAds();
  RewardRecorder* r = bindRoute(1);
  int coins = Prefs::GetInt("Coins");
  for (int route : {0, 9, -1}) {
    facade().adId = route;
    facade().ShowRewardedVideoMediation();
    ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
    EXPECT_EQ(facade().adId, route);
    play(1.2);  // the reload
  }
  EXPECT_EQ(r->rewards, 0);
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
}

TEST_F(AdsTest, BannersAppearInTheirStripsOnlyWhenAskedAfterStartUp) {
  facade().ShowTopBanner();
  startAds();
  play(1.2);
  EXPECT_FALSE(ad_sdk::MediationSdk::get().BannerOnScreen(facade().BannerTopID))
      << "a show asked before start-up is not replayed";
  facade().ShowTopBanner();
  facade().ShowBigBannerAd();
  play(0.1);
  EXPECT_TRUE(ad_sdk::MediationSdk::get().BannerOnScreen(facade().BannerTopID));
  EXPECT_TRUE(ad_sdk::MediationSdk::get().BannerOnScreen(facade().BigBannerID));
  facade().HideBigBannerAd();
  EXPECT_FALSE(ad_sdk::MediationSdk::get().BannerOnScreen(facade().BigBannerID));
}

TEST_F(AdsTest, WithInterstitialsSwitchedOffNoneIsShownButRewardedVideosStay) {
  startAds();
  AdSettings::SetInterstitialsOn(false);
  facade().ShowInterstitialMediation();
  play(0.2);
  EXPECT_FALSE(advertShown());
  RewardRecorder* r = bindRoute(4);
  facade().adId = 4;
  facade().ShowRewardedVideoMediation();
  ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
  EXPECT_EQ(r->rewards, 1);
  AdSettings::SetInterstitialsOn(true);
  facade().ShowInterstitialMediation();
  play(0.2);
  EXPECT_TRUE(advertShown());
}

}  // namespace
}  // namespace adstest
