// The picker's state, its drawing through the UI model, and its inputs.
#include "kits/color_picker/color_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"

namespace kits {

using engine::Color;
using engine::GameObject;
using engine::Input;
using engine::Vec2;
namespace ui = engine::ui;
using engine::mathf::Clamp01;

// Keeps one colour in two forms, RGB and HSV, and draws a picker from them. Pointer positions from
// ColorPickerArea and stick movement from Update both become picks, which clamp their input and go
// through changeTo, while colours set by code go through SetColorWithoutNotify. Either way both
// forms are updated before refresh moves the cursors, swatch and text, and any call to the
// listeners comes last. Build makes the widget tree and links its parts to the picker through
// handles, which refresh tests before use.
GS_NO_METHODS(ColorPicker)
GS_NO_METHODS(ColorPickerArea)

// --- State ----------------------------------------------------------------------------

void ColorPicker::setCurrentColor(Color c) {
  // Compared before the call below, which overwrites color_.
  const bool changed = !(c == color_);
  SetColorWithoutNotify(c);
  if (changed) onValueChanged.Invoke(color_);
}

void ColorPicker::SetColorWithoutNotify(Color c) {
  color_ = c;
  // The old hsv_ fills in what the new colour lacks: setting a mid grey after pure green keeps the
  // hue of 1/3, so the hue cursor stays where it was.
  hsv_ = RgbToHsv(c, hsv_);
  refresh();
}

void ColorPicker::pickSaturationValue(Vec2 at) { changeTo({hsv_.h, Clamp01(at.x), Clamp01(at.y)}); }

void ColorPicker::pickHue(float at) { changeTo({Clamp01(at), hsv_.s, hsv_.v}); }

void ColorPicker::changeTo(Hsv next) {
  if (next.h == hsv_.h && next.s == hsv_.s && next.v == hsv_.v) return;
  hsv_ = next;
  const Color before = color_;
  // A pick changes no alpha; the old one is carried over.
  color_ = HsvToRgb(hsv_, color_.a);
  refresh();
  // The HSV can move while the RGB does not: at value 0 a new hue still gives black, so the cursor
  // moves but the listeners hear nothing.
  if (!(color_ == before)) onValueChanged.Invoke(color_);
}

// --- Drawing --------------------------------------------------------------------------

void ColorPicker::refresh() {
  if (auto* c = saturationValueCursor.get()) {
    // Both anchors on one point make the cursor's place a fraction of its parent: saturation 0.25
    // and value 0.5 put it a quarter across and halfway up, whatever the square's size.
    c->anchorMin = c->anchorMax = {hsv_.s, hsv_.v};
    c->pivot = {0.5f, 0.5f};
    c->setAnchoredPosition({});
  }
  if (auto* c = hueCursor.get()) {
    c->anchorMin = c->anchorMax = {0.5f, hsv_.h};
    c->pivot = {0.5f, 0.5f};
    c->setAnchoredPosition({});
  }
  // The swatch is drawn opaque even when the colour itself is partly transparent.
  if (auto* p = preview.get()) p->color = {color_.r, color_.g, color_.b, 1};
  if (auto* t = hexText.get()) t->text = Hex(color_);
  // The square's pixels depend on the hue alone, so the redraw is skipped when only saturation or
  // value moved. drawnHue_ starts at -1, outside the range of hues, so the first refresh draws the
  // square.
  if (hsv_.h != drawnHue_) redrawSquare();
}

// Full saturation and value at the top right, black along the bottom, white at the top left.
void ColorPicker::redrawSquare() {
  ui::RawImage* img = saturationValue.get();
  // Returning before drawnHue_ is set leaves the square counted as undrawn, so a later refresh
  // tries again.
  if (!img) return;
  if (!img->texture || img->texture->width != kSquarePixels)
    img->texture = ui::Sprite::Create("ColorPickerSquare", kSquarePixels, kSquarePixels);
  ui::Sprite& s = *img->texture;
  // Dividing by 63 rather than 64 lets the edge pixels reach exactly 0 and 1. Row 0 gets value 1
  // and row 63 gets value 0.
  const float last = kSquarePixels - 1;
  for (int y = 0; y < kSquarePixels; ++y)
    for (int x = 0; x < kSquarePixels; ++x)
      s.setPixel(x, y, HsvToRgb({hsv_.h, static_cast<float>(x) / last, 1 - static_cast<float>(y) / last}));
  s.markChanged();
  drawnHue_ = hsv_.h;
}

std::string ColorPicker::Hex(Color c) {
  // Halves round away from zero: 0.5 becomes 127.5, then 128, written as 80. The clamp keeps each
  // channel to two digits, so the text and its ending null just fill the eight bytes.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// --- Gamepad --------------------------------------------------------------------------

// Only the picker on screen listens, on real time: menus work while the game is paused.
void ColorPicker::Update() {
  if (!gamepad || !Input::gamepadConnected() || !ui::IsVisible(gameObject())) return;
  // Within the dead zone the stick reads as 0, so slight drift picks nothing. Beyond it the raw
  // value is used without rescaling, so movement starts at about the dead zone's own size.
  auto axis = [this](engine::GamepadAxis a) {
    const float v = Input::GetGamepadAxis(a);
    return std::fabs(v) > stickDeadZone ? v : 0.0f;
  };
  // Scaled by the frame's length to keep the speed independent of the frame rate: at 0.6 a second,
  // a frame of 0.02 seconds moves a fully held stick's pick by 0.012.
  const float step = stickSpeed * engine::Time::unscaledDeltaTime();
  const float x = axis(engine::GamepadAxis::LeftX), y = axis(engine::GamepadAxis::LeftY);
  const float hue = axis(engine::GamepadAxis::RightY);
  // Stick y is positive downwards.
  if (x != 0 || y != 0) pickSaturationValue({hsv_.s + x * step, hsv_.v - y * step});
  if (hue != 0) pickHue(hsv_.h - hue * step);
}

// --- Pointer --------------------------------------------------------------------------

void ColorPickerArea::follow(Vec2 screen) {
  ColorPicker* p = picker.get();
  ui::Placement place;
  Vec2 local;
  if (!p || !ui::PlacementOf(gameObject(), place) || !ui::ScreenToLocal(gameObject(), screen, local)) return;
  const ui::Rect& r = place.local;
  // A rect without area would make the divisions below divide by zero.
  if (r.w <= 0 || r.h <= 0) return;
  // Turns the position into fractions of the rect: with r.x at -150 and a width of 300, a local x
  // of 75 gives 0.75. A drag past the edge gives values outside 0..1, which the picks clamp.
  const Vec2 at{(local.x - r.x) / r.w, (local.y - r.y) / r.h};
  if (part == Part::SaturationValue) p->pickSaturationValue(at);
  else p->pickHue(at.y);
}

// --- Building -------------------------------------------------------------------------

namespace {

GameObject* widget(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 size, Vec2 at = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<ui::RectTransform>()->place(anchor, size, at);
  return go;
}

ui::Image* picture(GameObject* go, const char* sprite, Color c, bool takesPointer) {
  auto* img = go->AddComponent<ui::Image>();
  img->sprite = ui::Sprites::get(sprite);
  img->color = c;
  img->raycastTarget = takesPointer;
  return img;
}

// Hue from the bottom (red) up through the spectrum to red again at the top.
ui::SpriteRef hueStrip() {
  constexpr int kHeight = 256;
  ui::SpriteRef s = ui::Sprite::Create("ColorPickerHue", 4, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Sampled at the middle of each row, so row 0 has a hue of about 0.998 and row 255 about
    // 0.002, both close to red.
    const Color c = HsvToRgb({1 - (static_cast<float>(y) + 0.5f) / kHeight, 1, 1});
    for (int x = 0; x < 4; ++x) s->setPixel(x, y, c);
  }
  return s;
}

}  // namespace

ColorPicker* ColorPicker::Build(engine::Transform& parent, std::string name) {
  engine::Runtime::BuildScope scope(engine::Runtime::current());
  constexpr float kSide = 300, kBar = 40, kGap = 24, kSwatch = 96;
  GameObject* root = widget(name, parent, {0.5f, 0.5f}, {kSide + kGap + kBar + kGap + kSwatch + 8, kSide});
  auto* picker = root->AddComponent<ColorPicker>();

  // Placed by their left edges (a placed widget's pivot is its anchor).
  GameObject* square = widget("SaturationValue", root->transform(), {0, 0.5f}, {kSide, kSide});
  picker->saturationValue = square->AddComponent<ui::RawImage>();
  auto* squareArea = square->AddComponent<ColorPickerArea>();
  squareArea->part = ColorPickerArea::Part::SaturationValue;
  squareArea->picker = picker;
  GameObject* ring = widget("SaturationValueCursor", square->transform(), {1, 1}, {26, 26});
  // The cursor takes no pointer, so that a press on it can reach the square beneath.
  picture(ring, "ring", Color::white(), false);
  picture(widget("CursorShade", ring->transform(), {0.5f, 0.5f}, {32, 32}), "ring", {0, 0, 0, 0.6f}, false);
  picker->saturationValueCursor = ring->GetComponent<ui::RectTransform>();

  GameObject* bar = widget("Hue", root->transform(), {0, 0.5f}, {kBar, kSide}, {kSide + kGap, 0});
  picker->hueBar = bar->AddComponent<ui::Image>();
  picker->hueBar->sprite = hueStrip();
  auto* barArea = bar->AddComponent<ColorPickerArea>();
  barArea->part = ColorPickerArea::Part::Hue;
  barArea->picker = picker;
  GameObject* handle = widget("HueCursor", bar->transform(), {0.5f, 0}, {kBar + 14, 10});
  picture(handle, "rounded", Color::white(), false);
  picker->hueCursor = handle->GetComponent<ui::RectTransform>();

  // The square, the bar and two gaps put the swatch's left edge at 300 + 24 + 40 + 24 = 388.
  const float swatchX = kSide + kGap + kBar + kGap;
  GameObject* frame = widget("PreviewFrame", root->transform(), {0, 1}, {kSwatch + 8, kSwatch + 8}, {swatchX, 0});
  picture(frame, "rounded", Color::white(), false);
  picker->preview = picture(widget("Preview", frame->transform(), {0.5f, 0.5f}, {kSwatch, kSwatch}), "rounded",
                            Color::white(), false);
  // An offset of -112 leaves 8 units between the text and the frame above it, which is 104 high.
  GameObject* hex = widget("Hex", root->transform(), {0, 1}, {kSwatch + 8, 36}, {swatchX, -(kSwatch + 16)});
  auto* t = hex->AddComponent<ui::Text>();
  t->fontSize = 22;
  t->bold = true;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  picker->hexText = t;
  // Has to come after the handles are set, since refresh skips empty ones. It replaces the anchors
  // the two cursors were created with and draws the square at once, without waiting for Start.
  picker->refresh();
  return picker;
}

}  // namespace kits
