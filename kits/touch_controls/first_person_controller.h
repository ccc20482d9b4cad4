// The first-person player: walks its CharacterBody and turns, the root about world up
// (yaw) and the camera child about its right axis (pitch). Every source adds up: the
// on-screen joystick and look area, WASD or arrow keys, the mouse while the pointer is
// captured, a gamepad's sticks, and the scripted drive. It also turns presses of the
// action keys (gamepad South, E, a left click while captured) into `onAction`, which the
// game points at whichever action button is showing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_event.h"
#include "kits/touch_controls/controls.h"
#include "kits/touch_controls/look.h"
#include "kits/touch_controls/touch_controls_panel.h"

namespace kits {

class FirstPersonController : public engine::Component {
  GS_COMPONENT(FirstPersonController)
 public:
  static constexpr float kDefaultSensitivity = 2.0f;

  float walkSpeed = 4.0f;  // metres per second at full stick
  // Look speed factor. A setting that was never stored reads 0: that means the default.
  float sensitivity = kDefaultSensitivity;
  float pitchLimit = 80.0f;  // degrees either way
  bool invertLook = false;   // moving the mouse up looks down
  ControlTuning tuning;
  // The camera child that pitches; without one the view only yaws. Found at Awake when
  // left empty: the first child holding a Camera.
  engine::Handle<engine::Transform> cameraPivot;
  // While this panel is hidden nothing walks or turns. Left empty, the scene's panel is
  // taken at Start; with none in the scene the controls are always live.
  engine::Handle<TouchControlsPanel> panel;

  // Pressed and released edges of the action keys; they fire whether or not the panel
  // shows, since the full-screen panels that hide it have buttons of their own.
  engine::ui::UiEvent onAction;
  engine::ui::UiEvent onActionRelease;
  bool actionHeld() const { return actionHeld_; }

  // Scripted drive. The move input is held, like a stick, until set again (x right,
  // y forward, -1..1). The look input is degrees for the next frame only (x right, y up).
  void setMoveInput(engine::Vec2 v) { scriptedMove_ = v; }
  void setLookInput(engine::Vec2 degrees) { scriptedLook_ = scriptedLook_ + degrees; }
  // Turns at once so that the camera looks at `worldPoint` (pitch within the limit).
  void lookAt(engine::Vec3 worldPoint);

  LookAngles angles() const { return look_; }
  float effectiveSensitivity() const { return sensitivity > 0 ? sensitivity : kDefaultSensitivity; }
  bool controlsLive() const;
  // The combined walk input of the last frame (x right, y forward).
  engine::Vec2 lastMove() const { return lastMove_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void readAnglesIfMoved();
  void apply();
  void walk(engine::Vec2 move, float dt);
  void pollAction();

  LookAngles look_;
  engine::Quat writtenRoot_{};
  engine::Quat writtenPivot_{};
  engine::Vec2 scriptedMove_{};
  engine::Vec2 scriptedLook_{};
  engine::Vec2 lastMove_{};
  bool actionHeld_ = false;
};

}  // namespace kits
