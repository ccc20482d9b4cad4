// Canvas registration with the event system, and the scaler's factor.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

// Keeps each canvas on the event system's list from Awake to OnDestroy, climbs the parents to find
// the outermost canvas, and turns a screen size into pixels per unit for layout.
GS_NO_METHODS(Canvas)
GS_NO_METHODS(CanvasScaler)

void Canvas::Awake() { order_ = EventSystem::get().addCanvas(this); }

void Canvas::OnDestroy() {
  // Looks the service up instead of calling get(), which would make one just to remove a canvas
  // from it.
  if (auto* es = Runtime::current().findService<EventSystem>()) es->removeCanvas(this);
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

float CanvasScaler::scaleFor(float screenWidth, float screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0)
    return 1;
  if (userPixelScale > 0) return userScaleFor(referenceResolution, screenWidth, screenHeight);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  // Blending logs keeps opposite ratios balanced: 1600x300 against 800x600 gives logs 1 and -1, so
  // a match of 0.5 yields exactly 1.
  return std::exp2(logW + (logH - logW) * m);
}

float CanvasScaler::userScaleFor(Vec2 reference, float screenWidth, float screenHeight) {
  if (userPixelScale <= 0 || reference.x <= 0 || reference.y <= 0) return 0;
  // With 3 asked for an 800x600 reference on 1600x900, the ratios 2 and 1.5 hold it to 1.5.
  return std::min(userPixelScale, std::min(screenWidth / reference.x, screenHeight / reference.y));
}

}  // namespace engine::ui
