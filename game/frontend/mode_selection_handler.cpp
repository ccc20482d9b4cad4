// Mode choice, the video unlock and the way on to the station or back to the menu.
#include "game/frontend/mode_selection_handler.h"

#include <string>

#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/loading_screen.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

GS_METHODS(ModeSelectionHandler, {"Next", &ModeSelectionHandler::Next},
           {"WeatherBack", &ModeSelectionHandler::WeatherBack}, {"watchVideo", &ModeSelectionHandler::watchVideo},
           {"videoRewardedGiven", &ModeSelectionHandler::videoRewardedGiven},
           {"TextLeftToWatch", &ModeSelectionHandler::TextLeftToWatch})

namespace {
void click() { Sfx::Play(&AudioClipsSource::GenericButtonClip); }
}  // namespace

void ModeSelectionHandler::Awake() {
  instance_field::FirstOneWins(Instance, this);
  RewardRoutes::Bind(kRewardRoute, this, "videoRewardedGiven");
}

void ModeSelectionHandler::Start() {
  TextLeftToWatch();
  // The banner left from the loading screen is hidden and shown again; the big one goes.
  MonetizationManagerMediation& ads = AdFacade();
  ads.HideTopBanner();
  ads.HideBigBannerAd();
  ads.ShowTopBanner();
}

void ModeSelectionHandler::TextLeftToWatch() {
  watchedVideos = engine::Prefs::GetInt(PrefConstaint::WEATHER_VIDEO_UNLOCK);
  std::string label;
  if (totalVideos - watchedVideos >= 2) {
    // The total, not the number left.
    label = "WATCH " + std::to_string(totalVideos) + " VIDEOS TO UNLOCK";
  } else {
    label = "WATCH VIDEO TO UNLOCK";
    if (watchedVideos == totalVideos && videoBtn) videoBtn->SetActive(false);
  }
  if (videoText) videoText->text = label;
}

void ModeSelectionHandler::ModeSelection(int index) {
  auto highlight = [this](int i) -> engine::GameObject* {
    if (i < 0 || i >= static_cast<int>(SelectedImages.size())) return nullptr;
    return SelectedImages[static_cast<size_t>(i)].get();
  };
  if (engine::GameObject* old = highlight(selectedMode)) {
    // Back to its resting size while hidden, ready for the next time it shows.
    tween::Kill(old);
    tween::Scale(old, 1.0f, kResetSeconds).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
    old->SetActive(false);
  }
  selectedMode = index;
  click();
  if (engine::GameObject* chosen = highlight(index)) {
    // Growing from the resting size, so choosing the chosen mode again replays the growth.
    tween::Kill(chosen);
    chosen->transform().setLocalScale(engine::Vec3::one());
    chosen->SetActive(true);
    tween::Scale(chosen, kGrownScale, kGrowSeconds).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
  }
}

void ModeSelectionHandler::Next() {
  click();
  engine::Prefs::SetInt(PrefConstaint::WeatherSelect, selectedMode);
  AdFacade().HideTopBanner();
  LoadThroughLoadingScreen(LoadingScreen::GamePlayLoading);
}

void ModeSelectionHandler::WeatherBack() {
  AdFacade().HideTopBanner();
  click();
  LoadThroughLoadingScreen(LoadingScreen::MainMenuLoading);
}

void ModeSelectionHandler::watchVideo() {
  MonetizationManagerMediation& ads = AdFacade();
  ads.adId = kRewardRoute;
  ads.ShowRewardedVideoMediation();
}

void ModeSelectionHandler::videoRewardedGiven() {
  int count = engine::addSaturated(engine::Prefs::GetInt(PrefConstaint::WEATHER_VIDEO_UNLOCK), 1);
  engine::Prefs::SetInt(PrefConstaint::WEATHER_VIDEO_UNLOCK, count);
  watchedVideos = count;
  if (watchedVideos == totalVideos && videoBtn) videoBtn->SetActive(false);
  TextLeftToWatch();
}
