// The ad facade: the one object game code asks for banners, interstitials and rewarded
// videos. It drives the mediation SDK once the second network's consent step allows ads,
// keeps one ad of each full-screen kind loading or loaded, retries failed loads with a
// doubling delay, hands requests it cannot serve to the second network, and routes
// rewards by `adId`. Until it is started every request finds nothing ready.
#pragma once

#include <string>

#include "engine/core/engine.h"

class MonetizationManagerMediation : public engine::Component {
  GS_COMPONENT(MonetizationManagerMediation)
 public:
  static inline engine::Handle<MonetizationManagerMediation> instance;

  static constexpr int kMaxRetryExponent = 6;

  bool isAmazon = false;
  std::string InterstitialID, RewardedID, RewardedInterstitialID, BannerTopID, BigBannerID;
  // Unit identifiers of both stores are build settings; these name the simulated units.
  std::string _interstitialAndroid = "sim-mediation-interstitial", _rewardedAndroid = "sim-mediation-rewarded",
              _rewardedInterstitialAndroid = "sim-mediation-rewarded-interstitial",
              _topBannerAndroid = "sim-mediation-top-banner", _bigBannerAndroid = "sim-mediation-big-banner";
  std::string _interstitialAmazon = "sim-alt-interstitial", _rewardedAmazon = "sim-alt-rewarded",
              _rewardedInterstitialAmazon = "sim-alt-rewarded-interstitial", _topBannerAmazon = "sim-alt-top-banner",
              _bigBannerAmazon = "sim-alt-big-banner";
  int adId = 0;
  int retryAttempt = 0;

  void Awake() override;

  void ShowTopBanner();
  void HideTopBanner();
  void ShowBigBannerAd();
  void HideBigBannerAd();
  void ShowInterstitialMediation();
  void ShowRewardedVideoMediation();
  void RewardedVideoComplete();

  // Inside the ad layer: started by the second network once consent allows ads.
  void MediationAdsInitialize();
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();

  // The delay before the reload after `attempt` failed loads in a row: 2^min(6, attempt) s.
  static float RetryDelay(int attempt);

  // What game code asked for (the banners are on screen only once the SDK has them).
  bool topBannerShown() const { return topBanner_; }
  bool bigBannerShown() const { return bigBanner_; }
  bool started() const { return started_; }
  bool serving() const;
  // Banners follow the consent when it changes.
  void consentChanged() { applyBanners(); }
  int interstitialRequests() const { return interstitialRequests_; }
  int rewardedRequests() const { return rewardedRequests_; }

 private:
  void onSdkInitialized();
  void subscribeFullScreen();
  void loadFailed(const char* reload);
  void applyBanners();

  bool topBanner_ = false;
  bool bigBanner_ = false;
  bool initializing_ = false;
  bool started_ = false;
  int interstitialRequests_ = 0;
  int rewardedRequests_ = 0;
};

// The facade of the run, created on first use when no scene holds one.
MonetizationManagerMediation& AdFacade();
