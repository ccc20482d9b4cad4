// Where widgets are: each widget's rectangle in its own units and the map from there to
// its root canvas, then to the screen. Hit-testing, drawing, tests and scripted play all
// use these, so what is drawn is what is hit.
#pragma once

#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

// A widget's own rectangle (y up, its pivot at the origin) and the map from its own space
// to its root canvas's space.
struct Placement {
  Rect local;
  Affine2 toCanvas;
};

// The root canvas's own rectangle: the screen divided by the scale factor for an overlay
// canvas, its RectTransform's size for a world-space one.
Placement RootPlacement(const Canvas& root);
// A child from its parent's placement. Objects without a RectTransform fill their parent.
Placement ChildPlacement(const Placement& parent, const GameObject& child);
// Screen pixels per canvas unit, from the canvas's scaler and engine::Screen.
float ScaleFactor(const Canvas& root);
// Canvas units of an overlay canvas to screen pixels (top-left origin, y down).
Affine2 CanvasToScreen(const Canvas& root);

// The root canvas above the object (or on it); null when it is under none.
Canvas* RootCanvasOf(const GameObject& go);
// False when the object is under no canvas.
bool PlacementOf(const GameObject& go, Placement& out);

// Active in the hierarchy, every canvas on the way enabled, no zero scale on the way.
bool IsVisible(const GameObject& go);

// Corners in screen pixels: bottom-left, bottom-right, top-right, top-left of the widget.
// Only overlay canvases are on the screen; widgets elsewhere give four zero points.
std::array<Vec2, 4> ScreenQuad(const GameObject& go);
// The screen box around ScreenQuad (x, y = top-left).
Rect ScreenRect(const GameObject& go);
// A screen point in the widget's own units; false if the widget is not on screen or has
// no extent.
bool ScreenToLocal(const GameObject& go, Vec2 screen, Vec2& local);

// Corners in the world for a widget on a world-space canvas, in ScreenQuad's order.
std::array<Vec3, 4> WorldCorners(const GameObject& go);

}  // namespace engine::ui
