// The simulated second network: object adverts with their events, an answer with neither
// an advert nor an error, rewards through the show callback, and application states.
#include <memory>
#include <optional>
#include <vector>

#include "kits/ad_sdk/network_sdk.h"
#include "sim_fixture.h"

namespace adsim_test {
namespace {

using namespace ad_sdk::net;

// Drives the simulated network through its public calls on the fixture's runtime, with played
// frames giving the callbacks time to arrive. The tests that need a working network call startSdk
// first, fetch adverts with loadOne, subscribe to an advert's events and only then show it.
// Failures are queued on sim() ahead of the load or show they should hit.
class NetworkTest : public SimTest {
 protected:
  // An ASSERT in a helper leaves only the helper, so a test carries on after a failed start and
  // fails again at its first load.
  void startSdk() {
    bool done = false;
    NetworkAds::Initialize([&done] { done = true; });
    play(0.5);
    ASSERT_TRUE(done);
  }
  template <class T>
  std::shared_ptr<T> loadOne(std::optional<AdError>* errorOut = nullptr) {
    std::shared_ptr<T> got;
    bool answered = false;
    // The callback writes to locals of this call, so the answer has to come within the wait below.
    // The fixture fixes loading at 1.0 s, and 1.1 s is 66 frames, which leaves a few to spare.
    T::Load("unit", AdRequest{}, [&](std::shared_ptr<T> ad, std::optional<AdError> err) {
      answered = true;
      got = ad;
      if (errorOut) *errorOut = err;
    });
    play(1.1);
    EXPECT_TRUE(answered);
    return got;
  }
};

TEST_F(NetworkTest, BeforeInitialisingALoadFails) {
  std::optional<AdError> err;
  EXPECT_EQ(loadOne<InterstitialAd>(&err), nullptr);
  ASSERT_TRUE(err);
  EXPECT_EQ(err->GetMessage(), "The ad network is not initialised");
}

TEST_F(NetworkTest, AnAnswerMayCarryNeitherAnAdvertNorAnError) {
  startSdk();
  // The count of 1 spends the failure on the first load, so the second load below gets a real
  // advert.
  sim().failNextLoads(ad_sdk::Sdk::Network, ad_sdk::Format::AppOpen, 1, {ad_sdk::Failure::Kind::Empty, "", ""});
  std::optional<AdError> err;
  EXPECT_EQ(loadOne<AppOpenAd>(&err), nullptr);
  // With neither an advert nor an error possible, a caller has to test the advert itself; a
  // missing error does not mean success.
  EXPECT_FALSE(err);
  EXPECT_NE(loadOne<AppOpenAd>(), nullptr);
}

TEST_F(NetworkTest, ARewardedAdvertPaysThroughItsCallbackThenCloses) {
  startSdk();
  auto ad = loadOne<RewardedAd>();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_NE(ad->GetResponseInfo().ToString(), "");
  std::vector<std::string> seen;
  ad->OnAdFullScreenContentOpened += [&] { seen.push_back("opened"); };
  ad->OnAdPaid += [&](AdValue v) { seen.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode); };
  ad->OnAdFullScreenContentClosed += [&] { seen.push_back("closed"); };
  ad->Show([&](Reward r) { seen.push_back("reward " + r.Type); });
  // Checked before any frame has run: Show uses the advert up at once, not when it closes.
  EXPECT_FALSE(ad->CanShowAd());
  // 5.2 s is 312 frames, enough for the reward to be earned before the close button is tapped; the
  // order in `seen` depends on it.
  play(5.2);
  tap("AdCloseButton");
  play(0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 1500 USD", "reward reward", "closed"}));
}

TEST_F(NetworkTest, OneAdvertAtATimeAndAFailedOpenIsReported) {
  startSdk();
  auto first = loadOne<InterstitialAd>();
  // Two adverts may be loaded and waiting together; only showing them is exclusive.
  auto second = loadOne<InterstitialAd>();
  std::vector<std::string> failed;
  second->OnAdFullScreenContentFailed += [&](AdError e) { failed.push_back(e.GetMessage()); };
  first->Show();
  second->Show();
  play(0.1);
  EXPECT_EQ(failed, std::vector<std::string>{"Another ad is on screen"});
  // The refused advert left the first one on screen, so this tap closes the first and clears the
  // way for the third.
  tap("AdCloseButton");
  auto third = loadOne<InterstitialAd>();
  sim().failNextShow(ad_sdk::Sdk::Network, ad_sdk::Format::Interstitial, {ad_sdk::Failure::Kind::Error, "X", "renderer lost"});
  third->OnAdFullScreenContentFailed += [&](AdError e) { failed.push_back(e.GetMessage()); };
  third->Show();
  play(0.1);
  EXPECT_EQ(failed.back(), "renderer lost");
  // A failed open must not leave itself behind as the current advert, or later ones would be
  // refused.
  EXPECT_EQ(ad_sdk::FullScreenAd::current(), nullptr);
}

TEST_F(NetworkTest, ApplicationStatesReachTheSubscribers) {
  std::vector<std::string> states;
  // Neither startSdk nor play is needed here: the notifier works without the network and calls
  // subscribers inside notify.
  AppStateNotifier::AppStateChanged() += [&](AppState s) { states.push_back(appStateName(s)); };
  AppStateNotifier::notify(AppState::Background);
  AppStateNotifier::notify(AppState::Foreground);
  EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
}

}  // namespace
}  // namespace adsim_test
