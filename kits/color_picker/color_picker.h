// A colour picker widget: a saturation/value square drawn for the current hue, a hue bar
// beside it, a preview swatch and the colour as hex text. The pointer (mouse or touch)
// picks by pressing or dragging on the square and the bar; while the picker is on screen a
// gamepad's left stick moves over the square and its right stick along the bar. Listeners
// hear every change of the current colour, as it moves.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "kits/color_picker/hsv.h"

namespace kits {

class ColorPicker : public engine::Component {
  GS_COMPONENT(ColorPicker)
 public:
  static constexpr int kSquarePixels = 64;

  // The parts, as Build makes them; any may be left empty.
  engine::Handle<engine::ui::RawImage> saturationValue;  // redrawn whenever the hue changes
  engine::Handle<engine::ui::Image> hueBar;
  engine::Handle<engine::ui::RectTransform> saturationValueCursor;  // a child of the square
  engine::Handle<engine::ui::RectTransform> hueCursor;              // a child of the bar
  engine::Handle<engine::ui::Image> preview;
  engine::Handle<engine::ui::Text> hexText;

  bool gamepad = true;
  float stickSpeed = 0.6f;  // of the square's side (or the bar's length) a second, stick fully over
  float stickDeadZone = 0.2f;

  engine::ui::UiEventOf<engine::Color> onValueChanged;

  // The colour as it was set, bit for bit, or as the cursors make it.
  engine::Color CurrentColor() const { return color_; }
  Hsv hsv() const { return hsv_; }
  // Listeners hear only real changes.
  void setCurrentColor(engine::Color c);
  void SetColorWithoutNotify(engine::Color c);

  // What a pointer or a stick does: a point of the square (saturation right, value up) or
  // of the bar (hue up), each 0..1 and clamped there.
  void pickSaturationValue(engine::Vec2 at);
  void pickHue(float at);

  void Start() override { refresh(); }
  void Update() override;

  // A picker of about 470 x 300 units inside `parent`, centred; move its RectTransform to
  // place it.
  static ColorPicker* Build(engine::Transform& parent, std::string name = "ColorPicker");
  // "#RRGGBB", each channel rounded to a byte.
  static std::string Hex(engine::Color c);

 private:
  void changeTo(Hsv next);
  void refresh();
  void redrawSquare();

  engine::Color color_ = engine::Color::white();
  Hsv hsv_{0, 0, 1};
  float drawnHue_ = -1;
};

// The square or the bar: the touch area that turns pointer positions into picks.
class ColorPickerArea : public engine::ui::Selectable {
  GS_COMPONENT(ColorPickerArea)
 public:
  enum class Part { SaturationValue, Hue };
  Part part = Part::SaturationValue;
  engine::Handle<ColorPicker> picker;

  void OnPointerDown(const engine::ui::PointerEvent& e) override { follow(e.position); }
  void OnDrag(const engine::ui::PointerEvent& e) override { follow(e.position); }

 private:
  void follow(engine::Vec2 screen);
};

}  // namespace kits
