// The countdown loop before each station interstitial.
#include "game/ads/ads_manager.h"

#include "game/ads/ad_settings.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/core/singleton.h"

GS_METHODS(AdsManager, {"ADs", &AdsManager::ADs})

void AdsManager::Awake() { instance_field::FirstOneWins(instance, this); }

void AdsManager::ADs() { StartCoroutine(ShowAdPannel()); }

std::string AdsManager::CountdownText(int seconds) {
  return "Ad Will be Shown In <color=red>" + std::to_string(seconds) + "</color> Sec";
}

void AdsManager::setTexts(const std::string& text) {
  for (auto& t : AD)
    if (t) t->text = text;
}

engine::Routine AdsManager::ShowAdPannel() {
  for (;;) {
    co_await engine::wait(time);
    // Switched off in the settings: no countdown and no interstitial, the cycle goes on.
    if (!AdSettings::InterstitialsOn()) continue;
    timer = kCountdownSeconds;
    setTexts(CountdownText(timer));
    while (timer > 0) {
      co_await engine::wait(1.0);
      --timer;
      setTexts(CountdownText(timer));
    }
    AdFacade().ShowInterstitialMediation();
    setTexts("");
  }
}
