// The picker on a screen canvas, driven as the desktop feeds it: the pointer pressed and
// dragged over the square and the bar, a gamepad's sticks, and colours set by its owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "kits/color_picker/color_picker.h"

namespace {

using namespace engine;
using kits::ColorPicker;
using kits::Hsv;

constexpr float kFrame = 1.0f / 60;

class ColorPickerTest : public ::testing::Test {
 protected:
  ColorPickerTest() {
    Input::reset();
    Screen::setSize(1280, 720);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    picker = ColorPicker::Build(canvas->transform());
    picker->onValueChanged.AddListener([this](Color c) { heard.push_back(c); });
    frame();
  }
  ~ColorPickerTest() override { Input::reset(); }

  void frame() {
    rt.step(kFrame);
    Input::endFrame();
  }
  // A point of a part in screen pixels, from fractions of it (x right, y up).
  Vec2 at(const ui::Graphic* part, float fx, float fy) {
    const ui::Rect r = ui::ScreenRect(part->gameObject());
    return {r.x + fx * r.w, r.y + (1 - fy) * r.h};
  }
  void press(Vec2 p) {
    Input::setMousePosition(p);
    Input::setMouseButton(0, true);
    frame();
  }
  void dragTo(Vec2 p) {
    Input::setMousePosition(p);
    frame();
  }
  void lift() {
    Input::setMouseButton(0, false);
    frame();
  }
  Color squarePixel(int x, int y) { return picker->saturationValue->texture->pixel(x, y); }

  Runtime rt;
  GameObject* canvas = nullptr;
  ColorPicker* picker = nullptr;
  std::vector<Color> heard;
};

void expectNear(Color a, Color b, float tol = 1e-4f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
}

TEST_F(ColorPickerTest, PressingAndDraggingOnTheSquarePicksSaturationAndValue) {
  const ui::Graphic* square = picker->saturationValue.get();
  press(at(square, 1, 1));  // full saturation and value of hue 0
  expectNear(picker->CurrentColor(), {1, 0, 0});
  ASSERT_EQ(heard.size(), 1u);

  dragTo(at(square, 0.5f, 0.5f));
  expectNear(picker->CurrentColor(), {0.5f, 0.25f, 0.25f}, 2e-3f);
  dragTo(at(square, 3, -2));  // far outside: clamped to the bottom right corner
  expectNear(picker->CurrentColor(), Color::black());
  EXPECT_EQ(heard.size(), 3u) << "every move is heard as it happens";
  EXPECT_EQ(heard.back(), picker->CurrentColor());

  lift();
  dragTo(at(square, 1, 1));
  EXPECT_EQ(picker->CurrentColor(), heard.back()) << "a free pointer picks nothing";
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ColorPickerTest, TheHueBarTurnsTheColourAndRedrawsTheSquare) {
  press(at(picker->saturationValue.get(), 1, 1));
  lift();
  const std::uint64_t version = picker->saturationValue->texture->version();
  press(at(picker->hueBar.get(), 0.5f, 0.5f));
  EXPECT_NEAR(picker->hsv().h, 0.5f, 0.01f);
  expectNear(picker->CurrentColor(), {0, 1, 1}, 0.07f);
  EXPECT_GT(picker->saturationValue->texture->version(), version);
  // Rows run from the top: full value at row 0, black at the last.
  const int last = ColorPicker::kSquarePixels - 1;
  expectNear(squarePixel(last, 0), picker->CurrentColor(), 1.0f / 255);
  expectNear(squarePixel(0, 0), Color::white(), 1.0f / 255);
  expectNear(squarePixel(last / 2, last), Color::black(), 1.0f / 255);
  // The cursors follow.
  EXPECT_EQ(picker->saturationValueCursor->anchorMin, (Vec2{1, 1}));
  EXPECT_NEAR(picker->hueCursor->anchorMin.y, picker->hsv().h, 1e-6f);
  EXPECT_EQ(picker->preview->color, picker->CurrentColor());
  EXPECT_EQ(picker->hexText->text, ColorPicker::Hex(picker->CurrentColor()));
}

TEST_F(ColorPickerTest, ThePointerBackOnTheSamePixelGivesTheSameColourBitForBit) {
  const Vec2 spot = at(picker->saturationValue.get(), 0.3f, 0.7f);
  press(spot);
  const Color first = picker->CurrentColor();
  dragTo(at(picker->saturationValue.get(), 0.9f, 0.1f));
  dragTo(spot);
  EXPECT_EQ(picker->CurrentColor(), first);
  lift();
}

TEST_F(ColorPickerTest, ASetColourIsKeptExactlyAndHeardOnlyWhenItChanges) {
  const Color c{0.3f, 0.61f, 0.2f, 1};
  picker->setCurrentColor(c);
  EXPECT_EQ(picker->CurrentColor(), c);
  ASSERT_EQ(heard.size(), 1u);
  picker->setCurrentColor(c);
  EXPECT_EQ(heard.size(), 1u);
  picker->SetColorWithoutNotify({0.9f, 0.1f, 0.1f, 1});
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(picker->hexText->text, "#E61A1A");

  // A grey says nothing of hue: the bar's cursor stays where it was.
  picker->setCurrentColor({0.25f, 0.5f, 1, 1});
  const float hue = picker->hsv().h;
  picker->setCurrentColor({0.4f, 0.4f, 0.4f, 1});
  EXPECT_FLOAT_EQ(picker->hsv().h, hue);
  EXPECT_NEAR(picker->hueCursor->anchorMin.y, hue, 1e-6f);
}

TEST_F(ColorPickerTest, AGamepadsSticksMoveTheCursorsWhileThePickerIsOnScreen) {
  picker->setCurrentColor(kits::HsvToRgb({0.2f, 0.5f, 0.5f}));
  Input::setGamepadConnected(true);
  Input::setGamepadAxis(GamepadAxis::LeftX, 1);
  Input::setGamepadAxis(GamepadAxis::LeftY, -1);  // up
  for (int i = 0; i < 30; ++i) frame();          // half a second
  EXPECT_NEAR(picker->hsv().s, 0.8f, 0.02f);
  EXPECT_NEAR(picker->hsv().v, 0.8f, 0.02f);
  Input::setGamepadAxis(GamepadAxis::LeftX, 0);
  Input::setGamepadAxis(GamepadAxis::LeftY, 0);
  Input::setGamepadAxis(GamepadAxis::RightY, 0.1f);  // inside the dead zone
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(picker->hsv().h, 0.2f, 1e-6f);
  Input::setGamepadAxis(GamepadAxis::RightY, -1);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(picker->hsv().h, 0.5f, 0.02f);

  // Hidden, it lets the sticks be.
  const Hsv before = picker->hsv();
  picker->gameObject().SetActive(false);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(picker->hsv().h, before.h);
  picker->gameObject().SetActive(true);
  canvas->GetComponent<ui::Canvas>()->setEnabled(false);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(picker->hsv().h, before.h);
}

}  // namespace
