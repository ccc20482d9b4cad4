// Ad facade requests and reward routing.
#include "game/ads/monetization_manager_mediation.h"

#include "game/ads/reward_routes.h"
#include "game/core/singleton.h"

GS_METHODS(MonetizationManagerMediation, {"ShowTopBanner", &MonetizationManagerMediation::ShowTopBanner},
           {"HideTopBanner", &MonetizationManagerMediation::HideTopBanner},
           {"ShowBigBannerAd", &MonetizationManagerMediation::ShowBigBannerAd},
           {"HideBigBannerAd", &MonetizationManagerMediation::HideBigBannerAd},
           {"ShowInterstitialMediation", &MonetizationManagerMediation::ShowInterstitialMediation},
           {"ShowRewardedVideoMediation", &MonetizationManagerMediation::ShowRewardedVideoMediation},
           {"RewardedVideoComplete", &MonetizationManagerMediation::RewardedVideoComplete})

void MonetizationManagerMediation::Awake() {
  if (!instance_field::FirstOneWinsCopiesDestroyed(instance, this)) return;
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
}

// Banners only show once an SDK has started; until then the calls are remembered, not shown.
void MonetizationManagerMediation::ShowTopBanner() { topBanner_ = true; }
void MonetizationManagerMediation::HideTopBanner() { topBanner_ = false; }
void MonetizationManagerMediation::ShowBigBannerAd() { bigBanner_ = true; }
void MonetizationManagerMediation::HideBigBannerAd() { bigBanner_ = false; }

void MonetizationManagerMediation::ShowInterstitialMediation() {
  ++interstitialRequests_;
  if (interstitialReady()) return;
  engine::Log::Error("Mediation interstitial ad is not ready yet");
  // The second network has nothing ready either until one is attached.
}

void MonetizationManagerMediation::ShowRewardedVideoMediation() {
  ++rewardedRequests_;
  if (rewardedReady() || rewardedInterstitialReady()) return;
  // Handed to the second network, which has nothing ready until one is attached.
}

void MonetizationManagerMediation::RewardedVideoComplete() {
  if (adId < RewardRoutes::kFirst || adId > RewardRoutes::kLast) return;
  RewardRoutes::Call(adId);
  adId = 0;
}

MonetizationManagerMediation& AdFacade() {
  if (!MonetizationManagerMediation::instance) {
    engine::GameObject* go = engine::GameObject::Create("MonetizationManagerMediation");
    go->AddComponent<MonetizationManagerMediation>();
  }
  return *MonetizationManagerMediation::instance;
}
