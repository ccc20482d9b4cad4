// Menus on a gamepad. The D-pad or the left stick moves a focus between the widgets a
// pointer could press now (shown, interactable, on top at their centre, on an overlay
// canvas), to the nearest one that way; A presses the one in focus as a tap would, and on a
// slider left and right step its value; B presses the shown button marked `cancel` (BACK,
// CLOSE, NO). The first touch of the pad only shows the focus, on the largest widget (the
// safe one among equals: CANCEL before DELETE); the mouse moving hides it, and so does a
// frame in which the game's own controls claim the pad (walking the station). A button the menus used is used up, so the game never sees it too.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class EventSystem;

class GamepadFocus {
 public:
  // Once a frame, before any Update. `claimed`: the game's controls had the pad last frame.
  void step(EventSystem& es, bool claimed);
  // The widget in focus while the focus shows, else null.
  Selectable* focused() const { return shown_ ? focus_.get() : nullptr; }

 private:
  enum Dir { None = -1, Up, Down, Left, Right };
  static Dir heldDirection();
  void collect(const EventSystem& es);
  bool pressable(const EventSystem& es, Selectable& s) const;
  Selectable* largest() const;
  void move(Dir d);
  void press(EventSystem& es, Selectable& s);

  Handle<Selectable> focus_;
  bool shown_ = false;
  Dir held_ = None;
  float repeatIn_ = 0;
  float settle_ = 0;
  bool aHeld_ = false, bHeld_ = false;
  std::vector<Selectable*> candidates_;  // reused, so a step allocates only while it grows
};

}  // namespace engine::ui
