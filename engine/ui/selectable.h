// Widgets that take the pointer: the base the event system talks to, and buttons,
// sliders and toggles.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

struct PointerEvent {
  Vec2 position;       // screen pixels
  Vec2 pressPosition;  // where the press began
  int pointerId = 0;   // 0 the mouse or touch, 1 scripted play, 2 the gamepad
};

// The event system sends these to the first Selectable found from the hit graphic up
// its parents. A press on one that is not interactable goes nowhere but OnRefusedPress
// (it still blocks what is under it). A release goes to the pressed one wherever the
// pointer is; a click only when the release is over it too.
class Selectable : public Component {
 public:
  bool interactable = true;
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Held down by a pointer.
  bool isPressed() const { return presses_ > 0; }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // Pressed while shown but not interactable: nothing is pressed, nothing is clicked.
  virtual void OnRefusedPress(const PointerEvent&) {}

 private:
  friend class EventSystem;
  int presses_ = 0;
};

// onPress on the way down, onRelease on the way up, onClick on a release over the
// button. Its tint multiplies the colour of the graphic on the same object.
class Button : public Selectable {
  GS_COMPONENT(Button)
 public:
  // The way back out of its screen (BACK, CLOSE, NO): a gamepad's B presses it.
  bool cancel = false;
  UiEvent onClick;
  UiEvent onPress;
  UiEvent onRelease;
  // A press while it is locked (not interactable): where the game says why it is.
  UiEvent onRefused;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  Color tint() const;

  void OnPointerDown(const PointerEvent&) override { onPress.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { onRelease.Invoke(); }
  void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
  void OnRefusedPress(const PointerEvent&) override { onRefused.Invoke(); }
};

// A value between minValue and maxValue, dragged left to right across the slider. The
// fill stretches from the left to the value; the handle sits at it.
class Slider : public Selectable {
  GS_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEventOf<float> onValueChanged;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); listeners hear only real changes.
  void setValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void Start() override { updateVisuals(); }
  void OnPointerDown(const PointerEvent& e) override { follow(e); }
  void OnDrag(const PointerEvent& e) override { follow(e); }

 private:
  float constrain(float v) const;
  void follow(const PointerEvent& e);
  void updateVisuals();
  float value_ = 0;
};

// A switch flipped by a click; its graphic (a check mark) shows while it is on.
class Toggle : public Selectable {
  GS_COMPONENT(Toggle)
 public:
  UiEventOf<bool> onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return on_; }
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override { updateVisuals(); }
  void OnPointerClick(const PointerEvent&) override { setIsOn(!on_); }

 private:
  void updateVisuals();
  bool on_ = true;
};

}  // namespace engine::ui
