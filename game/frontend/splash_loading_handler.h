// The splash screen: a fixed 8-second bar over a randomly picked picture, the app-open ad
// offered at 7 seconds, then the main menu.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class SplashLoadingHandler : public engine::Component {
  GS_COMPONENT(SplashLoadingHandler)
 public:
  static constexpr float kPointsPerSecond = 100.0f * 0.125f;
  static constexpr double kAppOpenAdDelay = 7.0;

  engine::Handle<engine::ui::Image> LoadingBar;
  std::vector<engine::ui::SpriteRef> Images;
  engine::Handle<engine::GameObject> loadingPannel;
  engine::Handle<engine::ui::Text> Percentage;
  float Loadpercentage = 0;  // not clamped: it runs on past 100 until the scene changes
  bool loadingfinish = false;

  void Start() override;
  void Update() override;

  // Waits, then asks the second ad network for its app-open ad.
  engine::Routine ShowAppOpenAd();
};
