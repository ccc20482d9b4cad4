// Buttons, sliders and toggles.
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout.h"

namespace engine::ui {

// Keeps the state of sliders and toggles and redraws their visuals before listeners hear of a
// change. Pointer input on a slider runs through follow, setNormalizedValue and setValue, so
// limits, rounding and the change test apply to it too.
GS_NO_METHODS(Button)
GS_NO_METHODS(Slider)
GS_NO_METHODS(Toggle)

Color Button::tint() const {
  if (!IsInteractable()) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

float Slider::constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  float next = constrain(v);
  // The value is stored before listeners run, so one that sets the same value again returns here
  // instead of looping.
  if (next == value_) return;
  value_ = next;
  updateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = constrain(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed ones work: from 10 to 0, a value of 8 gives -2 /
  // -10 = 0.2.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::follow(const PointerEvent& e) {
  Placement p;
  Vec2 local;
  if (!PlacementOf(gameObject(), p) || !ScreenToLocal(gameObject(), e.position, local)) return;
  // Guards the division below against a slider with no width.
  if (p.local.w <= 0) return;
  setNormalizedValue((local.x - p.local.x) / p.local.w);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = t;
  }
  if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  on_ = on;
  updateVisuals();
  onValueChanged.Invoke(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  on_ = on;
  updateVisuals();
}

void Toggle::updateVisuals() {
  if (Graphic* g = graphic.get()) g->setEnabled(on_);
}

}  // namespace engine::ui
