// The station's periodic interstitial: every `time` seconds of play a 4-second countdown
// on the HUD, then an interstitial request. Runs on game time, so a pause freezes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class AdsManager : public engine::Component {
  GS_COMPONENT(AdsManager)
 public:
  static inline engine::Handle<AdsManager> instance;

  static constexpr int kCountdownSeconds = 4;

  std::vector<engine::Handle<engine::ui::Text>> AD;  // the countdown lines
  float time = 90;  // seconds between interstitials
  int timer = 0;

  void Awake() override;
  // Starts the countdown loop; the station calls it once per visit.
  void ADs();

  // "Ad Will be Shown In <color=red>N</color> Sec"
  static std::string CountdownText(int seconds);

 private:
  engine::Routine ShowAdPannel();
  void setTexts(const std::string& text);
};
