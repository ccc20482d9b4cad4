// Canvases: the roots that widgets are laid out and drawn in, and their scalers.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Switched on and off through the component's enabled flag. An overlay canvas covers the
// screen; a world-space canvas is a rectangle in the scene (its RectTransform's size at
// its Transform). A canvas below another canvas is drawn as part of it; only its enabled
// flag counts then.
class Canvas : public Component {
  GS_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher is drawn later, on top

  void Awake() override;
  void OnDestroy() override;

  // The topmost canvas this one sits in (itself when it is a root).
  Canvas& rootCanvas();
  bool isRootCanvas() const;
  std::uint64_t registrationOrder() const { return order_; }

 private:
  std::uint64_t order_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How many screen pixels one unit of an overlay canvas takes. With ScaleWithScreenSize
// the layout is authored for referenceResolution and scaled by the width's ratio, the
// height's ratio, or a blend of the two in log space (matchWidthOrHeight 0 = width,
// 1 = height).
class CanvasScaler : public Component {
  GS_COMPONENT(CanvasScaler)
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // ConstantPixelSize
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  float scaleFor(float screenWidth, float screenHeight) const;

  // The player's UI scale for every ScaleWithScreenSize canvas, in screen pixels per unit
  // (0: off, the canvas fills the screen as above). It is held to what keeps the whole
  // reference layout on the screen, so a big scale on a small window never pushes widgets
  // off it.
  static inline float userPixelScale = 0;
  // The pixels per unit it gives a canvas laid out for `reference` (0 while off).
  static float userScaleFor(Vec2 reference, float screenWidth, float screenHeight);
};

}  // namespace engine::ui
