// Layout: canvas scaling, anchors and pivots through parents, scale and turn, visibility.
#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

// These tests build small widget trees on a canvas and compare the rectangle, quad or corners
// worked out for them with numbers derived by hand. Most go through ScreenRect and this helper,
// which allows a small error on each side for float rounding. Offsets and anchors count upwards
// from the bottom-left, while the expected rectangles are in pixels counted down from the top, so
// each expected y is flipped against the screen height. The fixture starts each test at 1280x720;
// a test that needs another size sets it before asking for a result.
void expectRect(ui::Rect r, ui::Rect e, float eps = 0.01f) {
  EXPECT_NEAR(r.x, e.x, eps);
  EXPECT_NEAR(r.y, e.y, eps);
  EXPECT_NEAR(r.w, e.w, eps);
  EXPECT_NEAR(r.h, e.h, eps);
}

struct ScalerCase {
  int w, h;
  float match;
  float expect;
};

class CanvasScalerCases : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerCases, ScalesWithTheScreen) {
  const ScalerCase& c = GetParam();
  Screen::setSize(c.w, c.h);
  ui::Canvas* cv = canvas();
  auto* s = cv->gameObject().AddComponent<ui::CanvasScaler>();
  s->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  s->referenceResolution = {1280, 720};
  s->matchWidthOrHeight = c.match;
  EXPECT_NEAR(ui::ScaleFactor(*cv), c.expect, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerCases,
    ::testing::Values(ScalerCase{1280, 720, 0.5f, 1}, ScalerCase{2560, 1440, 0, 2},
                      ScalerCase{2560, 720, 0, 2},                   // width only
                      ScalerCase{2560, 720, 1, 1},                   // height only
                      ScalerCase{2560, 720, 0.5f, std::sqrt(2.0f)},  // blended in log space
                      ScalerCase{2400, 1080, 0.8f, 1.5f * std::pow(1.875f / 1.5f, 0.2f)},
                      ScalerCase{640, 360, 3, 0.5f}));  // match clamped to 1

// The mode is left at its default here, so the factor is taken as given and the screen size plays
// no part.
TEST_F(UiTest, ConstantPixelSizeUsesItsFactorAndNoScalerMeansOne) {
  ui::Canvas* cv = canvas();
  EXPECT_FLOAT_EQ(ui::ScaleFactor(*cv), 1);
  auto* s = cv->gameObject().AddComponent<ui::CanvasScaler>();
  s->scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(ui::ScaleFactor(*cv), 1.5f);
}

TEST_F(UiTest, AnchorsPivotAndPositionPlaceAWidgetOnTheScreen) {
  ui::Canvas* cv = canvas();
  // Top-right corner, pivot at its own top-right, 20 units in from both edges.
  GameObject* coin = widget("Coins", *cv, {1, 1}, {200, 50}, {-20, -20});
  // Changing the pivot keeps the anchored position, so the offset of -20, -20 now places the
  // top-right corner: right edge 1260, left edge 1060, top 20.
  coin->GetComponent<ui::RectTransform>()->pivot = {1, 1};
  expectRect(ui::ScreenRect(*coin), {1280 - 220, 20, 200, 50});

  // A child stretched over its parent's lower half, inset 10 on the sides.
  GameObject* bar = widget("Bar", *coin, {0, 0}, {-20, 0});
  auto* rt = bar->GetComponent<ui::RectTransform>();
  // With the anchors apart, the size is added to the span between them: 200 - 20 = 180 wide and 50
  // / 2 + 0 = 25 high. The lower half starts 25 below the coin's top, at 45.
  rt->anchorMax = {1, 0.5f};
  expectRect(ui::ScreenRect(*bar), {1280 - 210, 45, 180, 25});
}

TEST_F(UiTest, CanvasScaleAppliesToSizesAndOffsets) {
  Screen::setSize(2560, 1440);
  ui::Canvas* cv = canvas();
  auto* s = cv->gameObject().AddComponent<ui::CanvasScaler>();
  s->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  s->referenceResolution = {1280, 720};
  GameObject* w = widget("W", *cv, {0, 0}, {100, 40}, {60, 30});  // bottom-left
  // In canvas units the widget spans x 10 to 110 and y 10 to 50 from the bottom. At scale 2 its
  // left edge is 20 and its top is 100 above the bottom of the screen, at 1340.
  expectRect(ui::ScreenRect(*w), {(60 - 50) * 2, 1440 - (30 + 20) * 2, 200, 80});
}

TEST_F(UiTest, TransformScaleAndTurnApplyAroundThePivot) {
  ui::Canvas* cv = canvas();
  GameObject* panel = widget("Panel", *cv, {0.5f, 0.5f}, {200, 100});
  panel->transform().setLocalScale({0.5f, 0.5f, 1});
  expectRect(ui::ScreenRect(*panel), {640 - 50, 360 - 25, 100, 50});
  // Children shrink with their parent.
  GameObject* child = widget("Child", *panel, {1, 1}, {20, 20});
  // The panel's drawn top-right corner is at 690, 335, and the child is centred there. Its 20
  // units are halved by the panel's scale.
  expectRect(ui::ScreenRect(*child), {690 - 5, 335 - 5, 10, 10});

  panel->transform().setLocalScale({1, 1, 1});
  panel->transform().setLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps width and height, because ScreenRect gives the upright box around the
  // turned shape.
  expectRect(ui::ScreenRect(*panel), {640 - 50, 360 - 100, 100, 200});
  auto q = ui::ScreenQuad(*panel);  // bottom-left corner turned a quarter anticlockwise
  // From the pivot the corner is at (-100, -50). Turned anticlockwise it becomes (50, -100), so it
  // lands at 640 + 50 and, with y flipped, 360 + 100.
  EXPECT_NEAR(q[0].x, 690, 0.01);
  EXPECT_NEAR(q[0].y, 460, 0.01);
}

// With both anchors at the parent's centre, the local position and the anchored position are the
// same numbers, and writing one must show in the other.
TEST_F(UiTest, MovingTheTransformMovesTheWidget) {
  ui::Canvas* cv = canvas();
  GameObject* w = widget("W", *cv, {0.5f, 0.5f}, {10, 10});
  w->transform().setLocalPosition({100, 50, 0});
  EXPECT_EQ(w->GetComponent<ui::RectTransform>()->anchoredPosition(), (Vec2{100, 50}));
  expectRect(ui::ScreenRect(*w), {735, 305, 10, 10});
}

// Each condition is broken alone and then restored, so a false result can only come from the one
// just changed. The button itself is never touched: what hides it comes from its ancestors.
TEST_F(UiTest, VisibilityNeedsActiveObjectsEnabledCanvasesAndScale) {
  ui::Canvas* cv = canvas();
  GameObject* panel = widget("Panel", *cv, {0.5f, 0.5f}, {200, 100});
  GameObject* btn = widget("Btn", *panel, {0.5f, 0.5f}, {50, 50});
  EXPECT_TRUE(ui::IsVisible(*btn));

  panel->SetActive(false);
  EXPECT_FALSE(ui::IsVisible(*btn));
  panel->SetActive(true);

  cv->setEnabled(false);
  EXPECT_FALSE(ui::IsVisible(*btn));
  cv->setEnabled(true);

  panel->transform().setLocalScale({0, 0, 1});  // a pause menu before it scales in
  EXPECT_FALSE(ui::IsVisible(*btn));
  panel->transform().setLocalScale({1, 1, 1});

  // The outer canvas stays enabled, which shows that every canvas above a widget counts and not
  // just the outermost.
  auto* nested = panel->AddComponent<ui::Canvas>();  // a canvas inside a canvas
  nested->setEnabled(false);
  EXPECT_FALSE(ui::IsVisible(*btn));
  nested->setEnabled(true);
  EXPECT_TRUE(ui::IsVisible(*btn));

  // This object is active and has a RectTransform, so the lack of a canvas is what hides it.
  GameObject* loose = GameObject::Create("NoCanvas");
  loose->AddComponent<ui::RectTransform>();
  EXPECT_FALSE(ui::IsVisible(*loose));
}

TEST_F(UiTest, WorldSpaceCanvasesSitInTheScene) {
  ui::Canvas* cv = canvas("Bubble");
  cv->renderMode = ui::RenderMode::WorldSpace;
  auto* rt = cv->gameObject().AddComponent<ui::RectTransform>();
  rt->sizeDelta = {200, 100};
  cv->transform().setPosition({10, 2, 5});
  // At 0.01 the 200x100 canvas measures 2 by 1 in the scene. Centred on (10, 2), it reaches from
  // (9, 1.5) to (11, 2.5), which are corners 0 and 2 below.
  cv->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* bar = widget("Bar", *cv, {0, 0}, {0, 0});
  auto* brt = bar->GetComponent<ui::RectTransform>();
  brt->anchorMax = {1, 1};  // fills the bubble
  auto c = ui::WorldCorners(*bar);
  EXPECT_TRUE(NearlyEqual(c[0], {9, 1.5f, 5}));
  EXPECT_TRUE(NearlyEqual(c[2], {11, 2.5f, 5}));
  EXPECT_EQ(ui::ScreenRect(*bar), (ui::Rect{})) << "not on the screen without a camera";
}

}  // namespace
}  // namespace uitest
