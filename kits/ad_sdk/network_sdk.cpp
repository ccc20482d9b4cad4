// The simulated second ad network.
#include "kits/ad_sdk/network_sdk.h"

#include "kits/ad_sdk/full_screen_ad.h"

namespace ad_sdk::net {

// Gives the caller one object per advert: a static load hands out a shared pointer, and presenting
// it reports through that object's own events. One template does the loading for all four formats
// and answers with an error until the network is initialised. The results of loads and shows are
// queued on the simulator, so they arrive after the call that caused them. The queued events do
// not keep the advert alive: once the caller drops its pointer, they are no longer raised.
NetworkAds& NetworkAds::get() { return engine::Runtime::current().service<NetworkAds>(); }

void NetworkAds::Initialize(std::function<void()> done) {
  NetworkAds& self = get();
  AdSim& sim = AdSim::get();
  // A call after the start has finished is still answered, but without the wait.
  sim.after(self.initialized_ ? 0 : sim.config().initSeconds, [&self, done = std::move(done)] {
    self.initialized_ = true;
    if (done) done();
  });
}

FullScreenAdvert::FullScreenAdvert(Format f, std::uint64_t serial, std::string unit)
    : format_(f), serial_(serial), response_{"{ unit: \"" + unit + "\", adapter: \"simulated\" }"} {}

template <class T>
void FullScreenAdvert::loadAs(Format f, const std::string& unit,
                              std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done) {
  AdSim& sim = AdSim::get();
  if (!NetworkAds::IsInitialized()) {
    sim.after(0, [done = std::move(done)] { done(nullptr, AdError{"The ad network is not initialised"}); });
    return;
  }
  sim.load(Sdk::Network, f, [f, unit, done = std::move(done)](const AdSim::LoadOutcome& out) {
    if (out.filled) {
      // The advert must be owned by a shared pointer, because present() calls shared_from_this().
      done(std::make_shared<T>(out.serial, unit), std::nullopt);
    } else if (out.failure.kind == Failure::Kind::Empty) {
      // Neither an advert nor an error: a caller has to check the pointer itself, not just the
      // error.
      done(nullptr, std::nullopt);
    } else {
      done(nullptr, AdError{out.failure.message});
    }
    (void)f;
  });
}

void InterstitialAd::Load(const std::string& unit, const AdRequest&, Loaded done) {
  loadAs<InterstitialAd>(Format::Interstitial, unit, std::move(done));
}
void RewardedAd::Load(const std::string& unit, const AdRequest&, Loaded done) {
  loadAs<RewardedAd>(Format::Rewarded, unit, std::move(done));
}
void RewardedInterstitialAd::Load(const std::string& unit, const AdRequest&, Loaded done) {
  loadAs<RewardedInterstitialAd>(Format::RewardedInterstitial, unit, std::move(done));
}
void AppOpenAd::Load(const std::string& unit, const AdRequest&, Loaded done) {
  loadAs<AppOpenAd>(Format::AppOpen, unit, std::move(done));
}

void FullScreenAdvert::present(std::function<void(Reward)> onReward) {
  AdSim& sim = AdSim::get();
  // Held weakly because the overlay and the timers keep these callbacks; a strong pointer there
  // would keep the advert alive after its owner let go.
  std::weak_ptr<FullScreenAdvert> weak = shared_from_this();
  auto later = [&sim, weak](std::function<void(FullScreenAdvert&)> fn) {
    sim.after(0, [weak, fn = std::move(fn)] {
      if (auto self = weak.lock()) fn(*self);
    });
  };
  // Captures by reference and is only called before present() returns. The callbacks stored in p
  // outlive this call, so they copy what they need.
  auto fail = [&](std::string why) {
    later([why](FullScreenAdvert& a) { a.OnAdFullScreenContentFailed.raise(AdError{why}); });
  };
  if (!CanShowAd()) {
    fail("The ad was already shown or destroyed");
    return;
  }
  if (auto failure = sim.takeShowFailure(Sdk::Network, format_)) {
    // A show that fails on demand uses the advert up.
    shown_ = true;
    fail(failure->message);
    return;
  }
  // Whether the advert pays depends on the callback, not on the format: without one it runs for
  // interstitialSeconds. Read here because onReward is moved away below.
  bool pays = static_cast<bool>(onReward);
  Presentation p;
  p.format = format_;
  p.advert = sim.advertFor(serial_);
  p.pays = pays;
  p.countdownSeconds = pays ? sim.config().rewardedSeconds : sim.config().interstitialSeconds;
  p.opened = [later] {
    later([](FullScreenAdvert& a) {
      a.OnAdFullScreenContentOpened.raise();
      a.OnAdImpressionRecorded.raise();
      a.OnAdPaid.raise(AdValue{1500, "USD"});
    });
  };
  // Does not go through the weak pointer, so an earned reward is paid even if the advert object is
  // gone by then.
  if (pays)
    p.earned = [&sim, onReward = std::move(onReward)] { sim.after(0, [onReward] { onReward(Reward{}); }); };
  p.closed = [later] { later([](FullScreenAdvert& a) { a.OnAdFullScreenContentClosed.raise(); }); };
  // The overlay is taken, so this advert was not seen and is not marked as shown.
  if (!FullScreenAd::present(std::move(p))) {
    fail("Another ad is on screen");
    return;
  }
  shown_ = true;
}

const char* appStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

// The subscribers are kept in a service of the current runtime, so one must exist when this is
// called.
Event<AppState>& AppStateNotifier::AppStateChanged() {
  return engine::Runtime::current().service<AppStateNotifier>().changed_;
}

void AppStateNotifier::notify(AppState state) {
  // Without a runtime there is no service to look up, and the change is dropped. Otherwise the
  // subscribers run inside this call, not from a timer.
  if (!engine::Runtime::exists()) return;
  AppStateChanged().raise(state);
}

}  // namespace ad_sdk::net
