// Loading screen: target, ad offers, the bar and the load of the target.
#include "game/frontend/loading_handler.h"

#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/frontend/percent_text.h"

GS_NO_METHODS(LoadingHandler)

void LoadingHandler::Awake() { instance_field::FirstOneWins(instance, this); }

void LoadingHandler::Start() {
  // Each comparison reads the key afresh; the first exact match wins, none keeps the default.
  for (LoadingScreen v : {LoadingScreen::ModeSelectionLoading, LoadingScreen::GamePlayLoading,
                          LoadingScreen::MainMenuLoading}) {
    if (engine::Prefs::GetString(PrefConstaint::NEXT_SCENE_NAME) == LoadingScreenName(v)) {
      loadingScreen = v;
      break;
    }
  }
  MonetizationManagerMediation& ads = AdFacade();
  ads.ShowTopBanner();
  ads.ShowBigBannerAd();
  if (Images.empty()) {
    engine::Log::Error("LoadingHandler: the scene gave no loading pictures");
  } else if (loadingPannel) {
    int index = engine::Random::Range(0, static_cast<int>(Images.size()));
    if (auto* image = loadingPannel->GetComponent<engine::ui::Image>())
      image->overrideSprite = Images[static_cast<size_t>(index)];
  }
  StartCoroutine(ShowAd());
}

void LoadingHandler::Update() {
  Loadpercentage += engine::Time::deltaTime() * kPointsPerSecond;
  if (LoadingBar) LoadingBar->fillAmount = Loadpercentage / 100.0f;
  if (LoadingProgress) LoadingProgress->text = PercentText(Loadpercentage);
  if (Loadpercentage < 100.0f) return;
  if (LoadingProgress) LoadingProgress->text = "100%";
  // The load happens at the end of this frame; a target that cannot load is asked for once.
  if (requested_) return;
  requested_ = true;
  std::string_view target = TargetScene(loadingScreen);
  if (!target.empty()) engine::SceneManager::LoadScene(target);
}

engine::Routine LoadingHandler::ShowAd() {
  co_await engine::wait(kInterstitialDelay);
  AdFacade().ShowInterstitialMediation();
}
