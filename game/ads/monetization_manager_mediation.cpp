// The ad facade on the mediation SDK.
#include "game/ads/monetization_manager_mediation.h"

#include <algorithm>
#include <cmath>

#include "game/ads/ad_settings.h"
#include "game/ads/house_adverts.h"
#include "game/ads/monetiation_manager_network.h"
#include "game/ads/reward_routes.h"
#include "game/core/singleton.h"
#include "kits/ad_sdk/consent.h"
#include "kits/ad_sdk/mediation_sdk.h"

// Serves banner, interstitial and rewarded requests from the mediation SDK and falls back to the
// second network when it has no full-screen ad ready. MediationAdsInitialize starts the SDK, and
// its ready event subscribes the handlers, creates the hidden banners and loads three full-screen
// ads. From then on an ad that hides or fails to display triggers its own reload, while failed
// loads retry with a growing delay. A reward event ends in RewardedVideoComplete, which passes
// adId to RewardRoutes, so adId must be set before the reward arrives.
GS_METHODS(MonetizationManagerMediation, {"ShowTopBanner", &MonetizationManagerMediation::ShowTopBanner},
           {"HideTopBanner", &MonetizationManagerMediation::HideTopBanner},
           {"ShowBigBannerAd", &MonetizationManagerMediation::ShowBigBannerAd},
           {"HideBigBannerAd", &MonetizationManagerMediation::HideBigBannerAd},
           {"ShowInterstitialMediation", &MonetizationManagerMediation::ShowInterstitialMediation},
           {"ShowRewardedVideoMediation", &MonetizationManagerMediation::ShowRewardedVideoMediation},
           {"RewardedVideoComplete", &MonetizationManagerMediation::RewardedVideoComplete},
           {"MediationAdsInitialize", &MonetizationManagerMediation::MediationAdsInitialize},
           {"LoadInterstitial", &MonetizationManagerMediation::LoadInterstitial},
           {"LoadRewardedAd", &MonetizationManagerMediation::LoadRewardedAd},
           {"LoadRewardedInterstitialAd", &MonetizationManagerMediation::LoadRewardedInterstitialAd})

using ad_sdk::Format;
using ad_sdk::MediationSdk;

namespace {
ad_sdk::MediationSdk& sdk() { return ad_sdk::MediationSdk::get(); }
}  // namespace

// Started once consent allowed ads, and still allowed (the player may take it back).
bool MonetizationManagerMediation::serving() const {
  return started_ && ad_sdk::consent::ConsentInformation::CanRequestAds();
}

void MonetizationManagerMediation::Awake() {
  if (!instance_field::FirstOneWinsCopiesDestroyed(instance, this)) return;
  engine::DontDestroyOnLoad(&gameObject());
  // The ids are copied before any SDK call uses them; loading, testing and showing one kind must
  // all pass the same id.
  if (isAmazon) {
    InterstitialID = _interstitialAmazon;
    RewardedID = _rewardedAmazon;
    RewardedInterstitialID = _rewardedInterstitialAmazon;
    BannerTopID = _topBannerAmazon;
    BigBannerID = _bigBannerAmazon;
  } else {
    InterstitialID = _interstitialAndroid;
    RewardedID = _rewardedAndroid;
    RewardedInterstitialID = _rewardedInterstitialAndroid;
    BannerTopID = _topBannerAndroid;
    BigBannerID = _bigBannerAndroid;
  }
  HouseAdverts::Install();
}

// The delay doubles with each failure: attempt 1 gives 2 s and 3 gives 8 s while below the cap.
// Negative attempts count as 0 and give 1 s, and kMaxRetryExponent bounds the longest wait.
float MonetizationManagerMediation::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, std::max(0, attempt))));
}

// --- Start-up ----------------------------------------------------------------------------

void MonetizationManagerMediation::MediationAdsInitialize() {
  // The network manager calls this again if consent is given anew, and a second subscription would
  // handle each SDK event twice.
  if (initializing_ || started_) return;
  initializing_ = true;
  engine::Handle<MonetizationManagerMediation> self(this);
  // Subscribed before InitializeSdk, so the event cannot fire before there is a listener.
  sdk().onSdkInitialized += [self] {
    if (self) self->onSdkInitialized();
  };
  sdk().SetSdkKey(AdSettings::MediationSdkKey());
  sdk().InitializeSdk();
}

void MonetizationManagerMediation::onSdkInitialized() {
  initializing_ = false;
  started_ = true;
  // Handlers go on before the first Load, or an early result would be missed and its retry or
  // reset with it.
  subscribeFullScreen();
  LoadInterstitial();
  // Both banners exist from now on, hidden until a show call.
  sdk().CreateBanner(BigBannerID, ad_sdk::BannerPlace::CenterRight);
  sdk().CreateBanner(BannerTopID, ad_sdk::BannerPlace::TopCenter);
  sdk().SetBannerExtraParameter(BannerTopID, "adaptive_banner", "false");
  sdk().SetBannerWidth(BannerTopID, 320);
  LoadRewardedAd();
  LoadRewardedInterstitialAd();
}

void MonetizationManagerMediation::subscribeFullScreen() {
  engine::Handle<MonetizationManagerMediation> self(this);
  // Wraps a handler that needs no event data: it accepts whatever arguments the event passes,
  // drops them, and runs only while the manager still exists.
  auto with = [self](auto fn) {
    return [self, fn](auto&&...) {
      if (self) fn(*self);
    };
  };
  MediationSdk::FullScreenEvents& i = sdk().interstitial;
  i.onLoaded += with([](MonetizationManagerMediation& m) { m.retryAttempt = 0; });
  i.onLoadFailed += with([](MonetizationManagerMediation& m) { m.loadFailed("LoadInterstitial"); });
  // A failed display reloads at once and leaves retryAttempt alone; only failed loads use the
  // delay.
  i.onDisplayFailed += with([](MonetizationManagerMediation& m) { m.LoadInterstitial(); });
  i.onHidden += with([](MonetizationManagerMediation& m) { m.LoadInterstitial(); });

  MediationSdk::FullScreenEvents& r = sdk().rewarded;
  r.onLoaded += with([](MonetizationManagerMediation& m) { m.retryAttempt = 0; });
  r.onLoadFailed += with([](MonetizationManagerMediation& m) { m.loadFailed("LoadRewardedAd"); });
  r.onDisplayFailed += with([](MonetizationManagerMediation& m) { m.LoadRewardedAd(); });
  r.onHidden += with([](MonetizationManagerMediation& m) { m.LoadRewardedAd(); });
  r.onReceivedReward += with([](MonetizationManagerMediation& m) { m.RewardedVideoComplete(); });

  MediationSdk::FullScreenEvents& ri = sdk().rewardedInterstitial;
  ri.onLoaded += with([](MonetizationManagerMediation& m) {
    engine::Log::Info("Rewarded interstitial ad loaded");
    m.retryAttempt = 0;
  });
  // Written out because it needs the error, which the wrapper drops.
  ri.onLoadFailed += [self](std::string, ad_sdk::ErrorInfo e) {
    if (!self) return;
    engine::Log::Info("Rewarded interstitial ad failed to load with error code: " + e.code);
    self->loadFailed("LoadRewardedInterstitialAd");
  };
  ri.onDisplayFailed += [self](std::string, ad_sdk::ErrorInfo e, ad_sdk::AdInfo) {
    if (!self) return;
    engine::Log::Info("Rewarded interstitial ad failed to display with error code: " + e.code);
    self->LoadRewardedInterstitialAd();
  };
  ri.onDisplayed += with([](MonetizationManagerMediation&) { engine::Log::Info("Rewarded interstitial ad displayed"); });
  ri.onClicked += with([](MonetizationManagerMediation&) { engine::Log::Info("Rewarded interstitial ad clicked"); });
  ri.onHidden += with([](MonetizationManagerMediation& m) {
    engine::Log::Info("Rewarded interstitial ad dismissed");
    m.LoadRewardedInterstitialAd();
  });
  ri.onReceivedReward += with([](MonetizationManagerMediation& m) {
    engine::Log::Info("Rewarded interstitial ad received reward");
    m.RewardedVideoComplete();
  });
}

// The three full-screen kinds share one failure count, so one kind's failures lengthen
// the others' next retry until any of them loads.
void MonetizationManagerMediation::loadFailed(const char* reload) {
  // Below the cap, a first failed interstitial load waits 2 s; if a rewarded load fails next, it
  // waits 4 s. Invoke takes the method by name, so a rename must change the string too.
  ++retryAttempt;
  Invoke(reload, RetryDelay(retryAttempt));
}

void MonetizationManagerMediation::LoadInterstitial() { sdk().Load(Format::Interstitial, InterstitialID); }
void MonetizationManagerMediation::LoadRewardedAd() { sdk().Load(Format::Rewarded, RewardedID); }
void MonetizationManagerMediation::LoadRewardedInterstitialAd() {
  sdk().Load(Format::RewardedInterstitial, RewardedInterstitialID);
}

// --- Requests ----------------------------------------------------------------------------

void MonetizationManagerMediation::applyBanners() {
  // Banners are created in onSdkInitialized, so there is nothing to show or hide before it.
  if (!started_) return;
  // Shows the banner only when it is wanted and ads are still allowed. The flag survives a
  // refusal, so a later pass can bring the banner back.
  if (topBanner_ && serving()) sdk().ShowBanner(BannerTopID);
  else sdk().HideBanner(BannerTopID);
  if (bigBanner_ && serving()) sdk().ShowBanner(BigBannerID);
  else sdk().HideBanner(BigBannerID);
}

void MonetizationManagerMediation::ShowTopBanner() {
  topBanner_ = true;
  applyBanners();
}
void MonetizationManagerMediation::HideTopBanner() {
  topBanner_ = false;
  applyBanners();
}
void MonetizationManagerMediation::ShowBigBannerAd() {
  bigBanner_ = true;
  applyBanners();
}
void MonetizationManagerMediation::HideBigBannerAd() {
  bigBanner_ = false;
  applyBanners();
}

void MonetizationManagerMediation::ShowInterstitialMediation() {
  // Counted before any check, so skipped and unfilled requests are included.
  ++interstitialRequests_;
  if (!AdSettings::InterstitialsOn()) {
    engine::Log::Info("Interstitial skipped: interstitial ads are switched off in the settings");
    return;
  }
  if (serving() && sdk().IsReady(Format::Interstitial, InterstitialID)) {
    sdk().Show(Format::Interstitial, InterstitialID);
    return;
  }
  engine::Log::Error("Mediation interstitial ad is not ready yet");
  // The other manager may not exist, in which case the request ends here.
  if (MonetiationManagerNetwork* net = MonetiationManagerNetwork::instance.get()) net->ShowInterstitialMediation();
}

void MonetizationManagerMediation::ShowRewardedVideoMediation() {
  ++rewardedRequests_;
  // Order of preference: rewarded, rewarded interstitial, then the second network. The
  // interstitial switch is not consulted, so rewarded offers stay available with it off.
  if (serving() && sdk().IsReady(Format::Rewarded, RewardedID)) {
    sdk().Show(Format::Rewarded, RewardedID);
  } else if (serving() && sdk().IsReady(Format::RewardedInterstitial, RewardedInterstitialID)) {
    sdk().Show(Format::RewardedInterstitial, RewardedInterstitialID);
  } else if (MonetiationManagerNetwork* net = MonetiationManagerNetwork::instance.get()) {
    net->ShowRewardedVideoMediation();
  }
}

void MonetizationManagerMediation::RewardedVideoComplete() {
  // An id outside the range pays nothing and is left as it is.
  if (adId < RewardRoutes::kFirst || adId > RewardRoutes::kLast) return;
  RewardRoutes::Call(adId);
  // Cleared so that a second reward event does not reuse this id.
  adId = 0;
}

// Creates the facade on first use. The final dereference relies on Awake having set instance by
// the time AddComponent returns.
MonetizationManagerMediation& AdFacade() {
  if (!MonetizationManagerMediation::instance) {
    engine::GameObject* go = engine::GameObject::Create("MonetizationManagerMediation");
    go->AddComponent<MonetizationManagerMediation>();
  }
  return *MonetizationManagerMediation::instance;
}
