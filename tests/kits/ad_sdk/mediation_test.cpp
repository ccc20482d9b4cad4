// The simulated mediation SDK: start-up, loads on the clock, failures on demand, showing
// full screen with its reward only after the countdown, and banners in their strips.
#include <vector>

#include "kits/ad_sdk/banner_view.h"
#include "kits/ad_sdk/mediation_sdk.h"
#include "sim_fixture.h"

namespace adsim_test {
namespace {

using ad_sdk::Format;
using ad_sdk::MediationSdk;

// Drives MediationSdk and the AdSim behind it on the runtime's clock. record() turns one format's
// events into lines in seen, so a test can compare their whole order at once. The usual path is
// startSdk(), record(), Load(), waiting out the latency with play(), Show(), then a tap on the
// close button. Failures are queued on the simulator before the call they are meant for.
class MediationTest : public SimTest {
 protected:
  MediationSdk& sdk() { return rt.service<MediationSdk>(); }
  // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not the
  // calling test.
  void startSdk() {
    sdk().InitializeSdk();
    play(0.5);
    ASSERT_TRUE(sdk().IsInitialized());
  }
  std::vector<std::string> seen;
  void record(Format f, const std::string& name) {
    auto& e = sdk().events(f);
    // The name is captured by value, because the handlers run long after record() has returned.
    e.onLoaded += [this, name](std::string, ad_sdk::AdInfo) { seen.push_back(name + " loaded"); };
    e.onLoadFailed += [this, name](std::string, ad_sdk::ErrorInfo err) { seen.push_back(name + " failed " + err.code); };
    e.onDisplayed += [this, name](std::string, ad_sdk::AdInfo) { seen.push_back(name + " displayed"); };
    e.onHidden += [this, name](std::string, ad_sdk::AdInfo) { seen.push_back(name + " hidden"); };
    e.onDisplayFailed += [this, name](std::string, ad_sdk::ErrorInfo err, ad_sdk::AdInfo) {
      seen.push_back(name + " display failed " + err.code);
    };
    e.onReceivedReward += [this, name](std::string, ad_sdk::RewardInfo, ad_sdk::AdInfo) { seen.push_back(name + " reward"); };
  }
};

TEST_F(MediationTest, NothingLoadsBeforeTheSdkIsStarted) {
  record(Format::Interstitial, "i");
  sdk().Load(Format::Interstitial, "unit");
  play(2);
  // The load is still answered, with an error, so a caller that waits for a callback does not
  // hang.
  EXPECT_EQ(seen, std::vector<std::string>{"i failed SDK_NOT_INITIALIZED"});
  EXPECT_FALSE(sdk().IsReady(Format::Interstitial, "unit"));
}

TEST_F(MediationTest, ALoadIsAnsweredAfterItsLatencyOnTheClock) {
  startSdk();
  record(Format::Interstitial, "i");
  sdk().Load(Format::Interstitial, "unit");
  // The two waits bracket the latency: no answer at 0.9 s, one by 1.1 s.
  play(0.9);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(sdk().IsReady(Format::Interstitial, "unit"));
  play(0.2);
  EXPECT_EQ(seen, std::vector<std::string>{"i loaded"});
  EXPECT_TRUE(sdk().IsReady(Format::Interstitial, "unit"));
  // Kinds and units are kept apart, even when their unit names are the same.
  EXPECT_FALSE(sdk().IsReady(Format::Rewarded, "unit"));
}

TEST_F(MediationTest, FailuresOnDemandComeWithTheirCodeAndThenLoadsFillAgain) {
  startSdk();
  record(Format::Rewarded, "r");
  // Each load uses up one queued failure, so the third load is filled. The waits of 1.1 s let one
  // answer arrive before the next load is asked for.
  sim().failNextLoads(ad_sdk::Sdk::Mediation, Format::Rewarded, 2, {ad_sdk::Failure::Kind::Error, "NO_FILL", "No fill"});
  for (int i = 0; i < 3; ++i) {
    sdk().Load(Format::Rewarded, "r1");
    play(1.1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"r failed NO_FILL", "r failed NO_FILL", "r loaded"}));
}

TEST_F(MediationTest, SwitchedOffNothingIsEverFilled) {
  // Starts from the current settings so that only the switch changes.
  ad_sdk::SimConfig off = sim().config();
  off.enabled = false;
  sim().configure(off);
  startSdk();
  record(Format::Interstitial, "i");
  sdk().Load(Format::Interstitial, "unit");
  play(1.1);
  EXPECT_EQ(seen, std::vector<std::string>{"i failed NETWORK_ERROR"});
}

TEST_F(MediationTest, ARewardedAdPaysOnlyWhenItsCountdownEndsAndThenCloses) {
  startSdk();
  record(Format::Rewarded, "r");
  sdk().Load(Format::Rewarded, "r1");
  play(1.1);
  // Gives the closing check a known value to be restored.
  Time::setTimeScale(1);
  sdk().Show(Format::Rewarded, "r1");
  play(0.1);
  ASSERT_NE(ad_sdk::FullScreenAd::current(), nullptr);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still under an advert";
  EXPECT_FALSE(sdk().IsReady(Format::Rewarded, "r1")) << "an advert is shown once";
  // That makes 4.6 s since Show(), still without a reward; the next wait reaches 5.2 s. The
  // countdown runs although the time scale is 0, so it cannot depend on scaled time.
  play(4.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"r loaded", "r displayed"}));
  play(0.6);
  EXPECT_EQ(seen.back(), "r reward");
  tap("AdCloseButton");
  play(0.1);
  EXPECT_EQ(seen.back(), "r hidden");
  EXPECT_EQ(ad_sdk::FullScreenAd::current(), nullptr);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MediationTest, ClosingARewardedAdEarlyPaysNothing) {
  startSdk();
  record(Format::RewardedInterstitial, "ri");
  sdk().Load(Format::RewardedInterstitial, "u");
  play(1.1);
  sdk().Show(Format::RewardedInterstitial, "u");
  play(2);
  tap("AdCloseButton");
  // Goes well past the point where the countdown would have ended, to show that no late reward
  // arrives after closing.
  play(6);
  EXPECT_EQ(seen, (std::vector<std::string>{"ri loaded", "ri displayed", "ri hidden"}));
}

TEST_F(MediationTest, AShowThatFailsOrFindsNothingReportsADisplayFailure) {
  startSdk();
  record(Format::Interstitial, "i");
  // Nothing is loaded yet, which gives AD_NOT_READY. The later Show() has a loaded advert and
  // fails only because of the queued failure.
  sdk().Show(Format::Interstitial, "u");
  sdk().Load(Format::Interstitial, "u");
  play(1.1);
  sim().failNextShow(ad_sdk::Sdk::Mediation, Format::Interstitial, {ad_sdk::Failure::Kind::Error, "DISPLAY_FAILED", "x"});
  sdk().Show(Format::Interstitial, "u");
  play(0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"i display failed AD_NOT_READY", "i loaded", "i display failed DISPLAY_FAILED"}));
  EXPECT_EQ(ad_sdk::FullScreenAd::current(), nullptr);
}

TEST_F(MediationTest, APausedGameStaysPausedAfterAnAdvert) {
  startSdk();
  sdk().Load(Format::Interstitial, "u");
  play(1.1);
  Time::setTimeScale(0);  // the pause menu asks for an interstitial
  sdk().Show(Format::Interstitial, "u");
  play(0.5);
  tap("AdCloseButton");
  play(0.1);
  // The advert must put back the scale it found, not simply set 1, or closing it would start the
  // game behind the pause menu.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(MediationTest, BannersShowInTheirStripOnlyOnceLoadedAndAskedFor) {
  sdk().CreateBanner("top", ad_sdk::BannerPlace::TopCenter);
  // The request is remembered: after the start the banner appears without a second call.
  sdk().ShowBanner("top");
  play(0.1);
  EXPECT_FALSE(sdk().BannerOnScreen("top")) << "not before the SDK has started";
  startSdk();
  play(1.2);
  EXPECT_TRUE(sdk().BannerOnScreen("top"));
  EXPECT_NE(GameObject::Find("AdBannerTop"), nullptr);
  sdk().HideBanner("top");
  play(0.1);
  EXPECT_FALSE(sdk().BannerOnScreen("top"));
  // Hiding takes the strip's object out of the scene, not just its picture.
  EXPECT_EQ(GameObject::Find("AdBannerTop"), nullptr);
}

// Each run has its own Runtime, so only the seed can make two runs differ. The frame of each
// answer stands for its latency.
TEST(AdSimSeed, TheSameSeedGivesTheSameFillsAndLatencies) {
  auto run = [](std::uint64_t seed) {
    Runtime other;
    ad_sdk::SimConfig c;
    c.seed = seed;
    // At one half, twelve loads should hold both filled and unfilled answers, which the last two
    // checks rely on.
    c.fillRate = 0.5;
    other.service<ad_sdk::AdSim>().configure(c);
    std::vector<std::pair<int, bool>> out;  // frame answered, filled
    // All twelve are asked for before the first frame, so their answers can overlap. The callbacks
    // write to locals by reference, which works because the frames run before the lambda returns.
    for (int i = 0; i < 12; ++i)
      other.service<ad_sdk::AdSim>().load(ad_sdk::Sdk::Mediation, Format::Interstitial,
                                          [&out, &other](const ad_sdk::AdSim::LoadOutcome& o) {
                                            out.push_back({static_cast<int>(other.clock().frameCount), o.filled});
                                          });
    // 200 frames are about 3.3 s, time enough for all the answers; the size check below confirms
    // it.
    other.stepFrames(200, 1.0f / 60.0f);
    return out;
  };
  auto a = run(5), b = run(5), c = run(6);
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  int filled = 0;
  for (auto& [frame, f] : a) filled += f;
  EXPECT_GT(filled, 0);
  EXPECT_LT(filled, 12);
}

}  // namespace
}  // namespace adsim_test
