// Wide screens: every canvas scaler of the loaded scenes matches the height more the wider
// the screen is, so a layout made for 16:9 keeps its size on phones of 2:1 and more.
#pragma once

#include "engine/core/engine.h"

class ScreenResolutionHandler : public engine::Component {
  GS_COMPONENT(ScreenResolutionHandler)
 public:
  void Start() override { SetMultiResolutionScreens(); }
  void SetMultiResolutionScreens();

  // The match for a width-to-height ratio, or the scaler's own value when it is not wide.
  static float MatchFor(float ratio, float current);
};
