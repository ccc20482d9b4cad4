// The second ad network, its consent step and its app-open ads.
#include "game/ads/monetiation_manager_network.h"

#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/singleton.h"
#include "kits/ad_sdk/consent.h"

// Gates advertising behind a consent answer, then keeps up to one loaded ad of each of four kinds
// for the facade and the app-open path. Start asks for consent; a positive answer sets allowed_,
// initializes the SDK, loads the four ads and starts the mediation facade. Each loaded ad is
// stored in its member and given handlers that load a successor when it closes or fails to open.
// The show methods need both allowed_ and a ready ad. Callbacks that touch the component hold an
// engine handle, since they can come after it is gone.
GS_METHODS(MonetiationManagerNetwork, {"ShowInterstitialMediation", &MonetiationManagerNetwork::ShowInterstitialMediation},
           {"ShowRewardedVideoMediation", &MonetiationManagerNetwork::ShowRewardedVideoMediation},
           {"RewardedVideoComplete", &MonetiationManagerNetwork::RewardedVideoComplete},
           {"ShowAppOpenAd", &MonetiationManagerNetwork::ShowAppOpenAd},
           {"ShowAppOpenWithDelay", &MonetiationManagerNetwork::ShowAppOpenWithDelay},
           {"InitializeNetworkAds", &MonetiationManagerNetwork::InitializeNetworkAds},
           {"LoadInterstitialAd", &MonetiationManagerNetwork::LoadInterstitialAd},
           {"LoadRewardedAd", &MonetiationManagerNetwork::LoadRewardedAd},
           {"LoadRewardedInterstitialAd", &MonetiationManagerNetwork::LoadRewardedInterstitialAd},
           {"LoadAppOpenAd", &MonetiationManagerNetwork::LoadAppOpenAd})

using namespace ad_sdk::net;
namespace consent = ad_sdk::consent;
using engine::Log;

namespace {
// The published test units of the network: one per kind, 38 characters each.
constexpr const char* kTestAppOpen = "sim-test-unit/app-open-000000000000000";
constexpr const char* kTestInterstitial = "sim-test-unit/interstitial-00000000000";
constexpr const char* kTestRewarded = "sim-test-unit/rewarded-00000000000000";
constexpr const char* kTestRewardedInterstitial = "sim-test-unit/rewarded-interstitial-0";
}  // namespace

// Both the expiry stamp and the later check read this clock, so a source swapped in between would
// make the two incomparable.
double MonetiationManagerNetwork::Now() {
  if (LocalNow) return LocalNow();
  return engine::toSeconds(engine::Time::realNowMicros());
}

MonetiationManagerNetwork* AdNetwork() { return MonetiationManagerNetwork::instance.get(); }

void MonetiationManagerNetwork::Awake() {
  if (!instance_field::FirstOneWinsCopiesDestroyed(instance, this)) return;
  engine::DontDestroyOnLoad(&gameObject());
  // The unit ids are chosen here, before Start can trigger a load; isTestAds wins over isAmazon,
  // so a build with both set uses the test units.
  if (isTestAds) {
    _appopenunitid = kTestAppOpen;
    _interstitialunitid = kTestInterstitial;
    _rewardedunitid = kTestRewarded;
    _rewardedinterstitialunitid = kTestRewardedInterstitial;
  } else if (isAmazon) {
    _appopenunitid = _appOpenAmazon;
    _interstitialunitid = _interstitialAmazon;
    _rewardedunitid = _rewardedAmazon;
    _rewardedinterstitialunitid = _rewardedInterstitialAmazon;
  } else {
    _appopenunitid = _appOpenAndroid;
    _interstitialunitid = _interstitialAndroid;
    _rewardedunitid = _rewardedAndroid;
    _rewardedinterstitialunitid = _rewardedInterstitialAndroid;
  }
  engine::Handle<MonetiationManagerNetwork> self(this);
  // The notifier lives as long as the runtime; a destroyed manager simply stops listening.
  AppStateNotifier::AppStateChanged() += [self](AppState s) {
    if (self) self->OnAppStateChanged(s);
  };
}

// --- Consent -----------------------------------------------------------------------------

void MonetiationManagerNetwork::Start() {
  // Only the registered instance may ask, so a rejected duplicate cannot open a second consent
  // flow.
  if (instance.get() != this) return;
  gatherConsent();
  NetworkAds::SetPauseAppWhileFullScreen(true);
  NetworkAds::SetEventsOnGameThread(true);
}

// Reset has to come first, or the stored answer could let the update pass without a form. allowed_
// keeps its value until the new answer arrives.
void MonetiationManagerNetwork::AskConsentAgain() {
  consent::ConsentInformation::Reset();
  gatherConsent();
}

void MonetiationManagerNetwork::gatherConsent() {
  engine::Handle<MonetiationManagerNetwork> self(this);
  consent::RequestParameters request;
  request.TagForUnderAgeOfConsent = false;
  consent::ConsentInformation::Update(request, [self](std::optional<consent::FormError> e) {
    if (!self) return;
    self->OnConsentInfoUpdated(e ? std::optional<std::string>(e->Message) : std::nullopt);
  });
}

// Second consent step. An error here or from the form returns with allowed_ unchanged: on a first
// run that leaves both networks unstarted, and after an earlier yes it leaves them running.
void MonetiationManagerNetwork::OnConsentInfoUpdated(std::optional<std::string> consentError) {
  if (consentError) {
    Log::Error(*consentError);
    return;
  }
  engine::Handle<MonetiationManagerNetwork> self(this);
  consent::ConsentForm::LoadAndShowConsentFormIfRequired([self](std::optional<consent::FormError> formError) {
    if (!self) return;
    if (formError) {
      Log::Error(formError->Message);
      return;
    }
    // A refusal clears allowed_, which each show method checks, so ads already loaded stay in
    // memory but are not shown. The facade is told because it keeps its own started state.
    if (!consent::ConsentInformation::CanRequestAds()) {
      self->allowed_ = false;
      AdFacade().consentChanged();
      return;
    }
    if (self->allowed_) return;  // asked again and allowed again: both are running
    self->allowed_ = true;
    NetworkAds::Initialize([self] {
      if (!self) return;
      self->InitializeNetworkAds();
      // This is how the mediation network waits for consent: its SDK is started from this
      // callback, and a repeat call returns early there.
      AdFacade().MediationAdsInitialize();
    });
  });
}

// Loads wait for the SDK's ready callback. Each of the four runs on its own, so one failure does
// not hold back the others.
void MonetiationManagerNetwork::InitializeNetworkAds() {
  engine::Handle<MonetiationManagerNetwork> self(this);
  NetworkAds::Initialize([self] {
    if (!self) return;
    self->LoadInterstitialAd();
    self->LoadAppOpenAd();
    self->LoadRewardedAd();
    self->LoadRewardedInterstitialAd();
  });
}

// --- Loading -----------------------------------------------------------------------------

namespace {

// Shared load path for the four ad kinds. field points to the member that owns this kind's ad, so
// the same code can drop the old ad and store the new one. The text arguments are kept as bare
// pointers until the load answers, so they must be string literals or otherwise outlive it. A
// failed load leaves the member empty, and no retry is scheduled here.
template <class T>
void loadKind(engine::Handle<MonetiationManagerNetwork> self, std::shared_ptr<T> MonetiationManagerNetwork::*field,
              const std::string& unit, const char* name, const char* failText, const char* nullText,
              const char* loadedText, std::function<void(MonetiationManagerNetwork&, T&)> onLoaded) {
  // The old ad is released before the new load begins, so there is nothing of this kind to show
  // until the callback delivers.
  if (std::shared_ptr<T>& held = (*self).*field) {
    Log::Info(std::string("Destroying ") + name + ".");
    held->Destroy();
    held.reset();
  }
  Log::Info(std::string("Loading ") + name + ".");
  T::Load(unit, AdRequest{}, [self, field, failText, nullText, loadedText, onLoaded](std::shared_ptr<T> ad,
                                                                                   std::optional<AdError> error) {
    if (!self) return;
    if (error) {
      Log::Error(std::string(failText) + error->GetMessage());
      return;
    }
    if (!ad) {
      Log::Error(nullText);
      return;
    }
    Log::Info(std::string(loadedText) + ad->GetResponseInfo().ToString());
    (*self).*field = ad;
    // Reached only with a stored ad. Handlers belong to the ad object, so they have to be attached
    // again after every reload.
    onLoaded(*self, *ad);
  });
}

}  // namespace

void MonetiationManagerNetwork::LoadInterstitialAd() {
  loadKind<InterstitialAd>(this, &MonetiationManagerNetwork::_interstitialAd, _interstitialunitid, "interstitial ad",
                           "Interstitial ad failed to load an ad with error : ",
                           "Unexpected error: Interstitial load event fired with null ad and null error.",
                           "Interstitial ad loaded with response : ",
                           [](MonetiationManagerNetwork& m, InterstitialAd& ad) { m.RegisterEventHandlers(ad); });
}

void MonetiationManagerNetwork::LoadRewardedAd() {
  loadKind<RewardedAd>(this, &MonetiationManagerNetwork::_rewardedAdView, _rewardedunitid, "rewarded ad",
                       "Rewarded ad failed to load an ad with error : ",
                       "Unexpected error: Rewarded load event fired with null ad and null error.",
                       "Rewarded ad loaded with response : ",
                       [](MonetiationManagerNetwork& m, RewardedAd& ad) { m.RegisterEventHandlers(ad); });
}

void MonetiationManagerNetwork::LoadRewardedInterstitialAd() {
  loadKind<RewardedInterstitialAd>(
      this, &MonetiationManagerNetwork::_rewardedInterstitialAdView, _rewardedinterstitialunitid,
      "rewarded interstitial ad", "Rewarded interstitial ad failed to load an ad with error : ",
      "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
      "Rewarded interstitial ad loaded with response : ",
      [](MonetiationManagerNetwork& m, RewardedInterstitialAd& ad) { m.RegisterEventHandlers(ad); });
}

void MonetiationManagerNetwork::LoadAppOpenAd() {
  loadKind<AppOpenAd>(this, &MonetiationManagerNetwork::_appOpenAdView, _appopenunitid, "app open ad",
                      "App open ad failed to load an ad with error : ",
                      "Unexpected error: App open ad load event fired with  null ad and null error.",
                      "App open ad loaded with response : ", [](MonetiationManagerNetwork& m, AppOpenAd& ad) {
                        // TIMEOUT is 4 * 60 * 60 = 14400 s, so an ad loaded at 1000 expires at
                        // 15400. The age counts from loading, not from showing, and each load
                        // renews the stamp.
                        m._expireTime = Now() + TIMEOUT;
                        m.RegisterEventHandlers(ad);
                      });
}

// Destroy is called before the reference is dropped, because another holder of the shared pointer
// could keep the object alive. With no ad held, the call does nothing.
void MonetiationManagerNetwork::DestroyInterstitialAd() {
  if (!_interstitialAd) return;
  Log::Info("Destroying interstitial ad.");
  _interstitialAd->Destroy();
  _interstitialAd.reset();
}
void MonetiationManagerNetwork::DestroyRewardedAd() {
  if (!_rewardedAdView) return;
  Log::Info("Destroying rewarded ad.");
  _rewardedAdView->Destroy();
  _rewardedAdView.reset();
}
void MonetiationManagerNetwork::DestroyRewardedInterstitialAd() {
  if (!_rewardedInterstitialAdView) return;
  Log::Info("Destroying rewarded interstitial ad.");
  _rewardedInterstitialAdView->Destroy();
  _rewardedInterstitialAdView.reset();
}
void MonetiationManagerNetwork::DestroyAppopenAd() {
  if (!_appOpenAdView) return;
  Log::Info("Destroying app open ad.");
  _appOpenAdView->Destroy();
  _appOpenAdView.reset();
}

// --- Event handlers ----------------------------------------------------------------------

namespace {
std::string paid(const char* prefix, const AdValue& v) {
  return std::string(prefix) + std::to_string(v.Value) + " " + v.CurrencyCode + ".";
}
}  // namespace

// Closing and failing to open both lead to a new load, which destroys the finished ad and later
// puts its successor in _interstitialAd.
void MonetiationManagerNetwork::RegisterEventHandlers(InterstitialAd& ad) {
  engine::Handle<MonetiationManagerNetwork> self(this);
  ad.OnAdPaid += [](AdValue v) { Log::Info(paid("Interstitial ad paid ", v)); };
  ad.OnAdFullScreenContentClosed += [self] {
    if (self) self->LoadInterstitialAd();
  };
  ad.OnAdFullScreenContentFailed += [self](AdError e) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + e.GetMessage());
    if (self) self->LoadInterstitialAd();
  };
}

// No handler here grants the reward: that comes through the callback given to Show, and closing
// only fetches the next ad.
void MonetiationManagerNetwork::RegisterEventHandlers(RewardedAd& ad) {
  engine::Handle<MonetiationManagerNetwork> self(this);
  ad.OnAdPaid += [](AdValue v) { Log::Info(paid("Rewarded ad paid ", v)); };
  ad.OnAdFullScreenContentClosed += [self] {
    if (self) self->LoadRewardedAd();
  };
  ad.OnAdFullScreenContentFailed += [self](AdError e) {
    if (self) self->LoadRewardedAd();
    Log::Error("Rewarded ad failed to open full screen content with error : " + e.GetMessage());
  };
}

// The impression, click and open handlers only log and capture nothing. The two that reload test
// self first, but log even when the manager is gone.
void MonetiationManagerNetwork::RegisterEventHandlers(RewardedInterstitialAd& ad) {
  engine::Handle<MonetiationManagerNetwork> self(this);
  ad.OnAdPaid += [](AdValue v) { Log::Info(paid("Rewarded interstitial ad paid ", v)); };
  ad.OnAdImpressionRecorded += [] { Log::Info("Rewarded interstitial ad recorded an impression."); };
  ad.OnAdClicked += [] { Log::Info("Rewarded interstitial ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [] { Log::Info("Rewarded interstitial ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed += [self] {
    if (self) self->LoadRewardedInterstitialAd();
    Log::Info("Rewarded interstitial ad full screen content closed.");
  };
  ad.OnAdFullScreenContentFailed += [self](AdError e) {
    if (self) self->LoadRewardedInterstitialAd();
    Log::Error("Rewarded interstitial ad failed to open full screen content with error : " + e.GetMessage());
  };
}

void MonetiationManagerNetwork::RegisterEventHandlers(AppOpenAd& ad) {
  engine::Handle<MonetiationManagerNetwork> self(this);
  ad.OnAdPaid += [](AdValue v) { Log::Info(paid("App open ad paid ", v)); };
  ad.OnAdImpressionRecorded += [] { Log::Info("App open ad recorded an impression."); };
  ad.OnAdClicked += [] { Log::Info("App open ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [] { Log::Info("App open ad full screen content opened."); };
  ad.OnAdFullScreenContentClosed += [self] {
    Log::Info("App open ad full screen content closed.");
    if (self) self->LoadAppOpenAd();
  };
  ad.OnAdFullScreenContentFailed += [self](AdError e) {
    if (self) self->LoadAppOpenAd();
    Log::Error("App open ad failed to open full screen content with error : " + e.GetMessage());
  };
}

// --- Showing -----------------------------------------------------------------------------

void MonetiationManagerNetwork::ShowInterstitialMediation() {
  // allowed_ is tested at show time too, since consent can be withdrawn after the ad was loaded.
  if (allowed_ && _interstitialAd && _interstitialAd->CanShowAd()) {
    Log::Info("Showing interstitial ad.");
    _interstitialAd->Show();
    return;
  }
  Log::Error("Interstitial ad is not ready yet.");
}

// Tries the rewarded ad, then the rewarded interstitial. Both pay through RewardedVideoComplete,
// so the caller need not know which one ran. When neither is ready, nothing is paid and two errors
// are logged.
void MonetiationManagerNetwork::ShowRewardedVideoMediation() {
  engine::Handle<MonetiationManagerNetwork> self(this);
  if (allowed_ && _rewardedAdView && _rewardedAdView->CanShowAd()) {
    _rewardedAdView->Show([self](Reward r) {
      if (!self) return;
      self->RewardedVideoComplete();
      Log::Info("Rewarded ad rewarded the user. Type: " + r.Type + ", amount: " + std::to_string(static_cast<int>(r.Amount)) + ".");
    });
    return;
  }
  Log::Error("Rewarded  ad is not ready yet.");
  if (allowed_ && _rewardedInterstitialAdView && _rewardedInterstitialAdView->CanShowAd()) {
    _rewardedInterstitialAdView->Show([self](Reward r) {
      if (!self) return;
      self->RewardedVideoComplete();
      Log::Info("Rewarded interstitial ad rewarded : " + std::to_string(static_cast<int>(r.Amount)));
    });
    return;
  }
  Log::Error("Rewarded interstitial ad is not ready yet.");
}

// The facade holds the id of the reward asked for, so it is copied from there; without a facade it
// becomes 0. An id outside kFirst to kLast calls no route.
void MonetiationManagerNetwork::RewardedVideoComplete() {
  adId = MonetizationManagerMediation::instance ? MonetizationManagerMediation::instance->adId : 0;
  if (adId < RewardRoutes::kFirst || adId > RewardRoutes::kLast) return;
  RewardRoutes::Call(adId);
  adId = 0;
}

void MonetiationManagerNetwork::ShowAppOpenAd() {
  if (allowed_ && _appOpenAdView && _appOpenAdView->CanShowAd()) {
    Log::Info("Showing app open ad.");
    _appOpenAdView->Show();
    return;
  }
  Log::Error("App open ad is not ready yet.");
}

void MonetiationManagerNetwork::ShowAppOpenWithDelay() { StartCoroutine(appOpenAfterDelay()); }

engine::Routine MonetiationManagerNetwork::appOpenAfterDelay() {
  // Real time: coming back to a paused game still shows it.
  co_await engine::waitRealtime(0.2);
  // Readiness is tested again after the 0.2 s wait, as the ad or the consent may have gone
  // meanwhile.
  ShowAppOpenAd();
}

bool MonetiationManagerNetwork::IsAdAvailable() const {
  // The comparison is strict: with an expiry of 15400, a clock of 15399 still counts and 15400
  // does not. The pointer is tested before it is dereferenced.
  return allowed_ && _appOpenAdView && _appOpenAdView->CanShowAd() && Now() < _expireTime;
}

// Going to the background is only logged. On return, an ad that is missing or too old is simply
// not shown.
void MonetiationManagerNetwork::OnAppStateChanged(AppState state) {
  Log::Info(std::string("App State changed to : ") + appStateName(state));
  if (state == AppState::Foreground && IsAdAvailable()) ShowAppOpenWithDelay();
}
