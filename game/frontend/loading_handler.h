// The shared loading screen: reads where to go from "NextSceneName", runs a fixed 5-second
// bar while the banners and an interstitial are offered, then loads the target.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/frontend/loading_screen.h"

class LoadingHandler : public engine::Component {
  GS_COMPONENT(LoadingHandler)
 public:
  static constexpr float kPointsPerSecond = 100.0f / 5.0f;
  static constexpr double kInterstitialDelay = 1.0;

  static inline engine::Handle<LoadingHandler> instance;

  LoadingScreen loadingScreen = LoadingScreen::ModeSelectionLoading;
  std::vector<engine::ui::SpriteRef> Images;
  engine::Handle<engine::ui::Image> LoadingBar;
  engine::Handle<engine::GameObject> loadingPannel;
  engine::Handle<engine::ui::Text> LoadingProgress;
  float Loadpercentage = 0;  // not clamped

  void Awake() override;
  void Start() override;
  void Update() override;

  // Waits, then offers an interstitial.
  engine::Routine ShowAd();

 private:
  bool requested_ = false;
};
