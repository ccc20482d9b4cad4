// The UI drawn into a real GL 3.3 window, probed pixel by pixel: rich-text colours, a
// half-filled radial gauge, a button and its pressed tint, a world-space canvas, the
// colour picker.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/ui/ui_renderer.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "kits/color_picker/color_picker.h"

using namespace engine;

// Mesa's drivers keep caches they never free and are unloaded before the leak check runs,
// so their frames cannot be named in a suppression. Memory errors are still caught; the
// UI model's own leaks are checked by its headless suite.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kW = 320, kH = 240;

struct Rgb {
  int r, g, b;
};

// A GL 3.3 core window on the X display if there is one, else SDL's offscreen driver.
class GlWindow {
 public:
  bool open() {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (tryOpen()) return true;
    close();
    SDL_Quit();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return tryOpen();
  }
  void close() {
    if (ctx) SDL_GL_DeleteContext(ctx);
    if (window) SDL_DestroyWindow(window);
    ctx = nullptr;
    window = nullptr;
  }
  ~GlWindow() { close(); }

  SDL_Window* window = nullptr;
  SDL_GLContext ctx = nullptr;
  std::string error;

 private:
  bool tryOpen() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("ui", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kW, kH,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return fail();
    ctx = SDL_GL_CreateContext(window);
    if (!ctx) return fail();
    return SDL_GL_MakeCurrent(window, ctx) == 0 || fail();
  }
  bool fail() {
    error += std::string(SDL_GetError()) + "; ";
    return false;
  }
};

class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!win.open()) GTEST_SKIP() << "no display for a GL 3.3 window: " << win.error;
    Screen::setSize(kW, kH);
    Input::reset();
    ASSERT_TRUE(renderer.init(win.window, win.ctx));
    EXPECT_TRUE(renderer.hasTrueTypeFonts()) << "install fonts-dejavu-core";
    hud = GameObject::Create("HUD")->AddComponent<ui::Canvas>();
  }
  void TearDown() override { renderer.shutdown(); }

  GameObject* widget(const std::string& name, Component& parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    auto* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* r = go->AddComponent<ui::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->sizeDelta = size;
    r->setAnchoredPosition(pos);
    return go;
  }

  // Draws one frame and reads it back, top row first.
  void drawFrame() {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(win.window, &dw, &dh);
    ASSERT_EQ(dw, kW);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.draw(dw, dh);
    pixels.assign(kW * kH * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_GL_SwapWindow(win.window);
  }
  Rgb at(int x, int y) const {
    const unsigned char* p = &pixels[((kH - 1 - y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  template <class Pred>
  int count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(at(x, y)) ? 1 : 0;
    return n;
  }
  static bool near(Rgb a, Rgb b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }

  GlWindow win;
  Runtime rt;
  desktop::UiRenderer renderer;
  ui::Canvas* hud = nullptr;
  std::vector<unsigned char> pixels;
};

bool reddish(Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }
bool greenish(Rgb c) { return c.g > 150 && c.r < 60 && c.b < 60; }

TEST_F(UiRendererTest, RichTextGaugeAndButton) {
  // Top-left, 10 px in: "RED" in red, then "GREEN" in green.
  auto* text = widget("TaskText", *hud, {0, 1}, {300, 60}, {10, -10})->AddComponent<ui::Text>();
  text->text = "<color=red>RED</color> <color=#00FF00>GREEN</color>";
  text->fontSize = 40;
  text->bold = true;

  // Bottom-left 100 x 100 at (20, 120)..(120, 220): half a turn clockwise from the bottom
  // fills the left half.
  auto* gauge = widget("CarWaitingImg", *hud, {0, 0}, {100, 100}, {20, 20})->AddComponent<ui::Image>();
  gauge->sprite = ui::Sprites::get("white");
  gauge->color = Color::blue();
  gauge->type = ui::ImageType::Filled;
  gauge->fillMethod = ui::FillMethod::Radial360;
  gauge->fillOrigin = ui::Origin360Bottom;
  gauge->fillAmount = 0.5f;

  // Bottom-right button at (200, 160)..(300, 220).
  GameObject* btn = widget("PoleBtn", *hud, {1, 0}, {100, 60}, {-20, 20});
  btn->AddComponent<ui::Image>()->color = Color{1, 1, 0, 1};
  btn->AddComponent<ui::Button>();

  drawFrame();
  EXPECT_GT(count(10, 10, 100, 70, reddish), 100) << "red word where the line starts";
  EXPECT_EQ(count(10, 10, 100, 70, greenish), 0);
  EXPECT_GT(count(130, 10, 310, 70, greenish), 100) << "green word after it";
  EXPECT_EQ(count(130, 10, 310, 70, reddish), 0);
  EXPECT_EQ(count(0, 80, kW, 110, [](Rgb c) { return c.r + c.g + c.b > 0; }), 0) << "nothing below the text";

  EXPECT_TRUE(near(at(45, 170), {0, 0, 255}));
  EXPECT_TRUE(near(at(95, 170), {0, 0, 0})) << "the right half is not filled yet";
  EXPECT_TRUE(near(at(45, 140), {0, 0, 255})) << "the top-left quarter is";
  EXPECT_TRUE(near(at(95, 140), {0, 0, 0}));
  EXPECT_TRUE(near(at(250, 190), {255, 255, 0}));

  ASSERT_TRUE(ui::EventSystem::get().press("PoleBtn"));
  drawFrame();
  EXPECT_TRUE(near(at(250, 190), {199, 199, 0})) << "pressed tint";
  ui::EventSystem::get().release("PoleBtn");

  gauge->fillAmount = 1;
  btn->SetActive(false);
  drawFrame();
  EXPECT_TRUE(near(at(95, 170), {0, 0, 255}));
  EXPECT_TRUE(near(at(250, 190), {0, 0, 0})) << "a hidden button is not drawn";
}

TEST_F(UiRendererTest, WorldSpaceCanvasNeedsAProjector) {
  auto* bubble = GameObject::Create("Bubble")->AddComponent<ui::Canvas>();
  bubble->renderMode = ui::RenderMode::WorldSpace;
  bubble->gameObject().AddComponent<ui::RectTransform>()->sizeDelta = {100, 50};
  bubble->transform().setPosition({160, 120, 0});
  auto* img = widget("Timer", *bubble, {0.5f, 0.5f}, {100, 50}, {})->AddComponent<ui::Image>();
  img->color = Color::red();

  drawFrame();
  EXPECT_TRUE(near(at(160, 120), {0, 0, 0})) << "no camera, nothing drawn";

  // A camera looking down -z at the screen plane, y up.
  renderer.setWorldProjector([](Vec3 w, Vec2& s) {
    s = {w.x, kH - w.y};
    return true;
  });
  drawFrame();
  EXPECT_TRUE(near(at(160, 120), {255, 0, 0}));
  EXPECT_TRUE(near(at(160, 150), {0, 0, 0})) << "50 units tall around y = 120";
}

TEST_F(UiRendererTest, TheColourPickersSquareBarAndSwatchAreDrawn) {
  kits::ColorPicker* picker = kits::ColorPicker::Build(hud->transform());
  picker->transform().setLocalScale({0.5f, 0.5f, 1});  // about 250 x 150 on the 320 x 240 window
  picker->setCurrentColor(Color::green());
  drawFrame();
  // A point of a part, a few pixels in from its edges (x right, y up as fractions).
  auto in = [](const Component& part, float fx, float fy) {
    const ui::Rect r = ui::ScreenRect(part.gameObject());
    const float m = 4;
    return Vec2{r.x + m + fx * (r.w - 2 * m), r.y + m + (1 - fy) * (r.h - 2 * m)};
  };
  auto probe = [&](const Component& part, float fx, float fy) {
    const Vec2 p = in(part, fx, fy);
    return at(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const auto& square = *picker->saturationValue;
  EXPECT_TRUE(near(probe(square, 0, 1), {255, 255, 255}, 24)) << "white at the top left";
  EXPECT_TRUE(near(probe(square, 1, 0.9f), {25, 230, 25}, 30)) << "the hue itself towards the top right";
  EXPECT_TRUE(near(probe(square, 0.5f, 0), {0, 0, 0}, 24)) << "black along the bottom";
  EXPECT_TRUE(near(probe(*picker->hueBar, 0.5f, 0), {255, 0, 0}, 40)) << "red at the bar's foot";
  EXPECT_TRUE(near(probe(*picker->hueBar, 0.5f, 2.0f / 3), {0, 0, 255}, 60)) << "blue two thirds up";
  EXPECT_TRUE(near(probe(*picker->preview, 0.5f, 0.5f), {0, 255, 0})) << "the swatch shows the colour";

  picker->setCurrentColor(Color::blue());
  drawFrame();
  EXPECT_TRUE(near(probe(square, 1, 0.9f), {25, 25, 230}, 30)) << "the square is redrawn for a new hue";
}

}  // namespace
