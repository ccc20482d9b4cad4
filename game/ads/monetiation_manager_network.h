// The second ad network: the privacy-consent step that gates all advertising (both
// networks start only once it allows ads), the fallback interstitial and rewarded ads the
// facade hands over, and app-open ads, from the splash and on coming back to the
// foreground within four hours of their load.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "kits/ad_sdk/network_sdk.h"

class MonetiationManagerNetwork : public engine::Component {
  GS_COMPONENT(MonetiationManagerNetwork)
 public:
  static inline engine::Handle<MonetiationManagerNetwork> instance;

  // Local date-time in seconds; the app hands in the computer's clock. Unset, the
  // runtime's unscaled clock stands in.
  static inline std::function<double()> LocalNow;
  static double Now();

  bool isTestAds = false;
  bool isAmazon = false;
  std::shared_ptr<ad_sdk::net::InterstitialAd> _interstitialAd;
  std::shared_ptr<ad_sdk::net::RewardedAd> _rewardedAdView;
  std::shared_ptr<ad_sdk::net::RewardedInterstitialAd> _rewardedInterstitialAdView;
  std::shared_ptr<ad_sdk::net::AppOpenAd> _appOpenAdView;
  std::string _appopenunitid, _interstitialunitid, _rewardedunitid, _rewardedinterstitialunitid;
  std::string _appOpenAndroid = "sim-network-app-open", _interstitialAndroid = "sim-network-interstitial",
              _rewardedAndroid = "sim-network-rewarded", _rewardedInterstitialAndroid = "sim-network-rewarded-interstitial";
  std::string _appOpenAmazon = "sim-network-alt-app-open", _interstitialAmazon = "sim-network-alt-interstitial",
              _rewardedAmazon = "sim-network-alt-rewarded",
              _rewardedInterstitialAmazon = "sim-network-alt-rewarded-interstitial";
  int adId = 0;
  static constexpr double TIMEOUT = 4 * 60 * 60;  // seconds
  double _expireTime = 0;

  void Awake() override;
  void Start() override;

  void ShowInterstitialMediation();
  void ShowRewardedVideoMediation();
  void RewardedVideoComplete();
  void ShowAppOpenAd();
  void ShowAppOpenWithDelay();
  bool IsAdAvailable() const;
  void OnAppStateChanged(ad_sdk::net::AppState state);
  void InitializeNetworkAds();

  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  void LoadAppOpenAd();
  void DestroyInterstitialAd();
  void DestroyRewardedAd();
  void DestroyRewardedInterstitialAd();
  void DestroyAppopenAd();

  // The consent step ended with ads allowed and both networks starting.
  bool adsAllowed() const { return allowed_; }
  // The settings' AD CHOICES: the stored answer is forgotten and the form comes again. A
  // refusal now stops every advert for the rest of the run.
  void AskConsentAgain();

 private:
  void gatherConsent();
  void OnConsentInfoUpdated(std::optional<std::string> consentError);
  void RegisterEventHandlers(ad_sdk::net::InterstitialAd& ad);
  void RegisterEventHandlers(ad_sdk::net::RewardedAd& ad);
  void RegisterEventHandlers(ad_sdk::net::RewardedInterstitialAd& ad);
  void RegisterEventHandlers(ad_sdk::net::AppOpenAd& ad);
  engine::Routine appOpenAfterDelay();

  bool allowed_ = false;
};

// The second network of the run, or null when no scene made one.
MonetiationManagerNetwork* AdNetwork();
