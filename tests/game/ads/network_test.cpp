// The second network: the consent step that gates both networks, its own fallback logs,
// the app-open ad on coming back to the foreground within four hours, and no timer retry.
#include "kits/ad_sdk/mediation_sdk.h"
#include "tests/game/ads/ads_fixture.h"

namespace adstest {
namespace {

TEST_F(AdsTest, OnFirstStartTheConsentFormGatesBothNetworks) {
  // No stored answer, so the form has to come up; with the default argument it would already be
  // answered.
  makeNetworks(false);
  play(1);
  ASSERT_NE(ad_sdk::consent::ConsentPanel::current(), nullptr) << "the form is up on first start";
  EXPECT_FALSE(facade().started());
  // Nothing may even be loaded before the answer, not merely kept off the screen.
  EXPECT_EQ(sim().loadsRequested(Sdk::Network, Format::Interstitial), 0);
  ASSERT_TRUE(ui::EventSystem::get().click("ConsentAllowButton"));
  play(2);
  EXPECT_TRUE(facade().started());
  EXPECT_TRUE(network().adsAllowed());
  // One request per format also rules out a second start-up that would load everything twice.
  for (Format f : {Format::Interstitial, Format::AppOpen, Format::Rewarded, Format::RewardedInterstitial})
    EXPECT_EQ(sim().loadsRequested(Sdk::Network, f), 1) << ad_sdk::formatName(f);
  EXPECT_EQ(Prefs::GetInt(ad_sdk::consent::kAnswerKey), ad_sdk::consent::Allowed);
}

TEST_F(AdsTest, AdChoicesLetThePlayerTakeConsentBackAndGiveItAgain) {
  startAds();
  facade().ShowTopBanner();
  ASSERT_TRUE(ad_sdk::MediationSdk::get().BannerOnScreen(facade().BannerTopID));
  RewardRecorder* r = bindRoute(7);

  network().AskConsentAgain();
  play(1);
  ASSERT_NE(ad_sdk::consent::ConsentPanel::current(), nullptr) << "the form comes again";
  ASSERT_TRUE(ui::EventSystem::get().click("ConsentRefuseButton"));
  play(0.5);
  EXPECT_FALSE(ad_sdk::MediationSdk::get().BannerOnScreen(facade().BannerTopID)) << "the banner goes at once";
  // Three kinds of show are asked for together, and the rewarded one can also reach the second
  // network, so one look at the screen afterwards covers both.
  facade().ShowInterstitialMediation();
  facade().adId = 7;
  facade().ShowRewardedVideoMediation();
  network().ShowAppOpenAd();
  play(0.5);
  EXPECT_FALSE(advertShown()) << "no advert from either network after a refusal";

  network().AskConsentAgain();
  play(1);
  ASSERT_TRUE(ui::EventSystem::get().click("ConsentAllowButton"));
  // Leaves time for adverts to load again, which takes one second on this simulator.
  play(2);
  facade().adId = 7;
  facade().ShowRewardedVideoMediation();
  ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
  EXPECT_EQ(r->rewards, 1);
}

// One way for start-up to stop. The test body does not create the networks, so each arrange
// function has to do it, after setting up its obstacle; the text in what becomes the test name.
struct StopCase {
  const char* what;
  void (*arrange)(AdsTest&);
};

class ConsentStops : public AdsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ConsentStops, LeaveEveryBannerHiddenAndEveryShowUnansweredForTheRun) {
  GetParam().arrange(*this);
  RewardRecorder* r = bindRoute(5);
  int coins = Prefs::GetInt("Coins");
  // The same time that startAds allows for a successful start, so a start that is merely slow is
  // not taken for a stop.
  play(3);
  EXPECT_FALSE(facade().started());
  facade().ShowTopBanner();
  facade().ShowInterstitialMediation();
  facade().adId = 5;
  facade().ShowRewardedVideoMediation();
  AdNetwork()->ShowAppOpenAd();
  // Far longer than a load takes, so a show that had been queued instead of dropped would appear
  // by now.
  play(10);
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(GameObject::Find("AdBannerTop"), nullptr);
  EXPECT_EQ(r->rewards, 0);
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  // Zero loads show that start-up stopped before the SDKs were asked for anything, which a blank
  // screen alone would not prove.
  for (Sdk s : {Sdk::Mediation, Sdk::Network})
    for (Format f : {Format::Interstitial, Format::Rewarded, Format::RewardedInterstitial})
      EXPECT_EQ(sim().loadsRequested(s, f), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Consent, ConsentStops,
    ::testing::Values(
        StopCase{"update fails",
                 [](AdsTest& t) {
                   // Queued before the networks are made, since their start is what asks for
                   // consent.
                   ad_sdk::consent::ConsentInformation::get().failNextUpdate("Consent info update failed");
                   t.makeNetworks(false);
                 }},
        StopCase{"form fails",
                 [](AdsTest& t) {
                   ad_sdk::consent::ConsentInformation::get().failNextForm("Consent form failed");
                   t.makeNetworks(false);
                 }},
        StopCase{"player refused before",
                 [](AdsTest& t) {
                   Prefs::SetInt(ad_sdk::consent::kAnswerKey, ad_sdk::consent::Refused);
                   // Passing false matters: the default would overwrite the stored refusal with an
                   // approval.
                   t.makeNetworks(false);
                 }},
        StopCase{"ads switched off", [](AdsTest& t) {
                   // Changes one field of a copy, so the load and start-up times set by the
                   // fixture stay as they are.
                   ad_sdk::SimConfig off = t.sim().config();
                   off.enabled = false;
                   t.sim().configure(off);
                   // Consent is given here, so the switch is the only thing left that can stop the
                   // adverts.
                   t.makeNetworks();
                 }}),
    [](const auto& info) {
      // Test names may not contain spaces, so "update fails" becomes update_fails.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(AdsTest, AConsentUpdateFailureIsLoggedAsAnError) {
  ad_sdk::consent::ConsentInformation::get().failNextUpdate("Consent info update failed");
  LogCapture log;
  makeNetworks(false);
  play(1);
  EXPECT_TRUE(log.contains("Consent info update failed", LogLevel::Error));
}

TEST_F(AdsTest, TheNetworkShowsItsRewardedInterstitialWhenItHasNoRewardedVideo) {
  // With both rewarded kinds held on the mediation side the request passes to the second network,
  // and with its rewarded video held too, only its rewarded interstitial can answer.
  for (Format f : {Format::Rewarded, Format::RewardedInterstitial}) sim().holdLoads(Sdk::Mediation, f, true);
  sim().holdLoads(Sdk::Network, Format::Rewarded, true);
  startAds();
  RewardRecorder* r = bindRoute(3);
  LogCapture log;
  facade().adId = 3;
  facade().ShowRewardedVideoMediation();
  // Checked before any frame has run: the missing video is reported within the call itself.
  EXPECT_TRUE(log.contains("Rewarded  ad is not ready yet.", LogLevel::Error));
  ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
  EXPECT_EQ(r->rewards, 1);
  EXPECT_TRUE(log.contains("Rewarded interstitial ad rewarded : 1"));
}

TEST_F(AdsTest, AFailedNetworkInterstitialLoadIsNotRetriedByATimer) {
  // Keeps the mediation side without an interstitial, so the request further down has to reach the
  // second network.
  sim().holdLoads(Sdk::Mediation, Format::Interstitial, true);
  // Only one load fails, so a retry would succeed and show up both in the count and on the screen.
  sim().failNextLoads(Sdk::Network, Format::Interstitial, 1, {ad_sdk::Failure::Kind::Error, "NO_FILL", "No fill"});
  LogCapture log;
  startAds();
  EXPECT_TRUE(log.contains("Interstitial ad failed to load an ad with error : No fill", LogLevel::Error));
  // Nearly twice the facade's longest retry wait of 64 s, so a similar timer here would have
  // fired.
  play(120);
  EXPECT_EQ(sim().loadsRequested(Sdk::Network, Format::Interstitial), 1);
  facade().ShowInterstitialMediation();
  EXPECT_TRUE(log.contains("Interstitial ad is not ready yet.", LogLevel::Error));
  EXPECT_FALSE(advertShown());
}

TEST_F(AdsTest, ALoadWithNeitherAdvertNorErrorIsLogged) {
  // An answer with no advert and empty error texts, which must be treated as a failed load.
  sim().failNextLoads(Sdk::Network, Format::AppOpen, 1, {ad_sdk::Failure::Kind::Empty, "", ""});
  LogCapture log;
  startAds();
  EXPECT_TRUE(log.contains("Unexpected error: App open ad load event fired with  null ad and null error.", LogLevel::Error));
  EXPECT_FALSE(network().IsAdAvailable());
}

TEST_F(AdsTest, ComingBackWithinFourHoursShowsTheAppOpenAdAndLaterOnlyTheSplashCallDoes) {
  startAds();
  ASSERT_TRUE(network().IsAdAvailable());
  LogCapture log;
  ad_sdk::net::AppStateNotifier::notify(ad_sdk::net::AppState::Background);
  play(0.5);
  EXPECT_TRUE(log.contains("App State changed to : Background"));
  EXPECT_FALSE(advertShown()) << "going to the background shows nothing";

  // This clock moves only when a test moves it, not while frames run. The advert was loaded at
  // 1000000, so it is now 14399 s old, one second short of four hours.
  clockNow += 4 * 3600 - 1;
  ad_sdk::net::AppStateNotifier::notify(ad_sdk::net::AppState::Foreground);
  // The advert comes 0.2 s after the return: absent at 0.1 s, on screen at 0.3 s.
  play(0.1);
  EXPECT_FALSE(advertShown()) << "0.2 s later";
  play(0.2);
  EXPECT_TRUE(advertShown());
  EXPECT_TRUE(log.contains("Showing app open ad."));
  close();
  play(1.2);  // reloaded, with a new expiry
  ASSERT_TRUE(network().IsAdAvailable());

  // The new advert was loaded after the first jump, so it is now exactly 14400 s old. The limit
  // itself already counts as expired.
  clockNow += 4 * 3600;
  ad_sdk::net::AppStateNotifier::notify(ad_sdk::net::AppState::Foreground);
  play(0.5);
  EXPECT_FALSE(advertShown()) << "four hours after its load it is not offered on return";
  network().ShowAppOpenAd();
  play(0.1);
  EXPECT_TRUE(advertShown()) << "the splash's direct call does not look at the expiry";
}

}  // namespace
}  // namespace adstest
