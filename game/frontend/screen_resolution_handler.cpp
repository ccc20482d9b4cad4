// Canvas scaler matching by screen ratio.
#include "game/frontend/screen_resolution_handler.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"

// Sets the width-or-height match of canvas scalers from the screen's ratio. It runs at Start and
// can be called again by name; scalers without a Canvas beside them are left alone.
GS_METHODS(ScreenResolutionHandler,
           {"SetMultiResolutionScreens", &ScreenResolutionHandler::SetMultiResolutionScreens})

float ScreenResolutionHandler::MatchFor(float ratio, float current) {
  // Both limits are exclusive: 2400x1080 (2.22) gives 1.0, exactly 2:1 gives 0.8, and 1280x800
  // (1.6) keeps the current value.
  if (ratio > 2.0f) return 1.0f;
  if (ratio > 1.7f) return 0.8f;
  return current;
}

void ScreenResolutionHandler::SetMultiResolutionScreens() {
  // Without a height there is no ratio, and the division below would fail.
  if (engine::Screen::height() <= 0) return;
  float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // Inactive canvases too: a panel opened later must already fit.
  for (auto* scaler : engine::FindObjectsOfType<engine::ui::CanvasScaler>(true))
    if (scaler->GetComponent<engine::ui::Canvas>())
      scaler->matchWidthOrHeight = MatchFor(ratio, scaler->matchWidthOrHeight);
}
