// The ad facade: the one object game code asks for banners, interstitials and rewarded
// videos. With no ad network attached every request finds nothing ready and no reward comes.
#pragma once

#include <string>

#include "engine/core/engine.h"

class MonetizationManagerMediation : public engine::Component {
  GS_COMPONENT(MonetizationManagerMediation)
 public:
  static inline engine::Handle<MonetizationManagerMediation> instance;

  bool isAmazon = false;
  std::string InterstitialID, RewardedID, RewardedInterstitialID, BannerTopID, BigBannerID;
  std::string _interstitialAndroid, _rewardedAndroid, _rewardedInterstitialAndroid, _topBannerAndroid,
      _bigBannerAndroid;
  std::string _interstitialAmazon, _rewardedAmazon, _rewardedInterstitialAmazon, _topBannerAmazon,
      _bigBannerAmazon;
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

  // What the player would see; the desktop build draws banner placeholders from these.
  bool topBannerShown() const { return topBanner_; }
  bool bigBannerShown() const { return bigBanner_; }
  int interstitialRequests() const { return interstitialRequests_; }
  int rewardedRequests() const { return rewardedRequests_; }

 private:
  bool interstitialReady() const { return false; }
  bool rewardedReady() const { return false; }
  bool rewardedInterstitialReady() const { return false; }
  bool topBanner_ = false;
  bool bigBanner_ = false;
  int interstitialRequests_ = 0;
  int rewardedRequests_ = 0;
};

// The facade of the run, created on first use when no scene holds one.
MonetizationManagerMediation& AdFacade();
