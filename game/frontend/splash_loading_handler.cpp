// Splash: picture, bar, app-open offer and the one request for the main menu.
#include "game/frontend/splash_loading_handler.h"

#include "game/frontend/app_open_ad.h"
#include "game/frontend/loading_screen.h"
#include "game/frontend/percent_text.h"

GS_NO_METHODS(SplashLoadingHandler)

void SplashLoadingHandler::Start() {
  if (Images.empty()) {
    engine::Log::Error("SplashLoadingHandler: the scene gave no splash pictures");
  } else if (loadingPannel) {
    int index = engine::Random::Range(0, static_cast<int>(Images.size()));
    if (auto* image = loadingPannel->GetComponent<engine::ui::Image>())
      image->overrideSprite = Images[static_cast<size_t>(index)];
  }
  Loadpercentage = 0;
  StartCoroutine(ShowAppOpenAd());
  if (loadingPannel) loadingPannel->SetActive(true);
}

void SplashLoadingHandler::Update() {
  Loadpercentage += engine::Time::deltaTime() * kPointsPerSecond;
  if (LoadingBar) LoadingBar->fillAmount = Loadpercentage / 100.0f;
  if (Percentage) Percentage->text = PercentText(Loadpercentage);
  if (Loadpercentage >= 100.0f) {
    if (Percentage) Percentage->text = "100%";
    // The bar stays full for the rest of the frame's life; the menu is asked for once.
    if (!loadingfinish) {
      loadingfinish = true;
      engine::SceneManager::LoadScene(SceneNames::MainMenu);
    }
  }
}

engine::Routine SplashLoadingHandler::ShowAppOpenAd() {
  co_await engine::wait(kAppOpenAdDelay);
  AppOpenAd::Show();
}
