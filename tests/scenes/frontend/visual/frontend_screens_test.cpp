// The front end's screens in a real window: the splash, the main menu, its settings panel,
// the mode selection and the loading screen each show their texts, bars and buttons where
// the layout puts them, legible at 1280x720; and the station's weather looks like day or
// night as chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/session.h"
#include "tests/support/png_image.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "scenes/common/shapes.h"
#include "scenes/frontend/station_weather.h"
#include "tests/support/quiet_rewards.h"
#include "tests/support/screenshot_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

using test_support::Png;

using test_support::describe;

// Runs the app in a window up to a chosen game time, saves a picture and judges its pixels at the
// places where the live layout puts each widget. shoot() starts the session, lets the test press
// buttons, renders and loads the picture into png; the session stays alive afterwards so that
// rectOf() can still look its objects up. Single points are tested for bars and button faces,
// pixel counts for lettering. The colour tests are loose ranges, and gold and orange overlap:
// (0.9, 0.7, 0.2) passes both.
bool gold(Color c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.9f && c.b < 0.35f; }
bool orange(Color c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.72f && c.b < 0.25f; }
bool white(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool green(Color c) { return c.g > 0.55f && c.r < 0.35f && c.b < 0.4f; }
bool red(Color c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.3f; }
bool dark(Color c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }

// A missing object fails the test but yields an empty rectangle, so the remaining checks still
// run.
engine::ui::Rect rectOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  EXPECT_NE(go, nullptr) << name << " is not on screen";
  return go ? engine::ui::ScreenRect(*go) : engine::ui::Rect{};
}
// A point inside a widget, as fractions of its box from the top-left.
engine::Vec2 pointIn(const char* name, float fx, float fy) {
  engine::ui::Rect r = rectOf(name);
  return {r.x + r.w * fx, r.y + r.h * fy};
}

class FrontendScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(GS_FRONTEND_SHOTS);
    // Screen size and input are global state that outlives a test, so both are set again before
    // each one.
    engine::Screen::setSize(1280, 720);
    engine::Input::reset();
  }
  // Ends the session while the scratch directory that holds its data still exists.
  void TearDown() override { session.reset(); }

  // Starts `scene`, lets `before` drive it through its buttons, then takes the picture at
  // `at` seconds of game time. False when no window can be opened here.
  bool shoot(const std::string& scene, double at, const std::function<void(app::Session&)>& before = {}) {
    app::Options o;
    o.scene = scene;
    o.seed = 11;
    // The directory depends on the scene alone, so two shots of one scene within a test share
    // their stored data.
    o.dataDir = dir / ("data-" + scene);
    o.screenshot = fs::path(GS_FRONTEND_SHOTS) / (shotName + ".png");
    o.screenshotAt = at;
    o.ads = false;  // no consent form over the screens under test
    test_support::quietRewards(o);
    auto started = app::Session::start(o);
    EXPECT_TRUE(started.session) << started.error;
    // A session that fails to start has already been recorded as a failure above; a window that
    // cannot open only returns false, which lets the caller skip.
    if (!started.session) return false;
    session = std::move(started.session);
    // Runs before the window opens, and the time it plays counts towards `at`: with 0.6 seconds
    // played and a picture at 1.4, 0.8 seconds are left to render.
    if (before) before(*session);
    if (app::runWindowed(*session) != 0) return false;
    EXPECT_TRUE(png.load(*o.screenshot));
    EXPECT_EQ(png.w, 1280);
    EXPECT_EQ(png.h, 720);
    return png.w == 1280;
  }
  // Steps at 60 frames a second until the session's own clock reaches the target, so 0.6 seconds
  // take about 36 frames. Each frame is followed by its account() call.
  static void playFor(app::Session& s, double seconds) {
    double end = s.elapsed() + seconds;
    while (s.elapsed() < end) {
      s.frame(1.0f / 60.0f);
      s.account();
    }
  }
  // A failed assertion returns only from this helper: the test is marked as failed, but the code
  // after the tap still runs.
  static void tap(const char* button) { ASSERT_TRUE(engine::ui::EventSystem::get().click(button)) << button; }

  void expectAt(engine::Vec2 p, bool (*test)(Color), const char* what) {
    Color c = png.at(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(test(c)) << what << " at (" << p.x << ", " << p.y << "), got " << describe(c);
  }
  // Counts the pixels in the widget's box that pass the colour test, so `atLeast` is a number of
  // pixels at 1280x720. The background inside the box must not pass the same test, or the count
  // would say nothing about the letters.
  void expectText(const char* name, bool (*test)(Color), int atLeast) {
    int n = png.count(rectOf(name), test);
    EXPECT_GE(n, atLeast) << "the letters of " << name << " should be legible";
  }

  // Must stay above `dir`, which is initialized from it, and above `session`, since members are
  // destroyed in reverse order.
  test_support::ScratchDir scratch{"gs-frontend-shots"};
  fs::path dir = scratch.path();
  std::string shotName;
  std::unique_ptr<app::Session> session;
  Png png;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would go on. The variadic form passes on the optional lambda.
#define SHOOT(...) \
  if (!shoot(__VA_ARGS__)) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)"

TEST_F(FrontendScreens, SplashShowsTitleBarAndPercentage) {
  shotName = "splash";
  // Three of eight seconds make 37.5 points. The label drops the fraction and reads 37%, while the
  // bar samples at 0.3 and 0.6 lie clearly on either side of the edge.
  SHOOT("Splash", 3.0);  // 37.5 points
  expectText("Title", gold, 2000);
  expectText("Percentage", gold, 80);
  EXPECT_EQ(engine::GameObject::Find("Percentage")->GetComponent<engine::ui::Text>()->text, "37%");
  expectAt(pointIn("LoadingBar", 0.1f, 0.5f), orange, "the filled part of the bar");
  expectAt(pointIn("LoadingBar", 0.3f, 0.5f), orange, "the bar up to 37%");
  expectAt(pointIn("LoadingBar", 0.6f, 0.5f), dark, "the empty part of the bar");
  expectText("LoadingLabel", white, 150);
}

TEST_F(FrontendScreens, LoadingShowsItsBarAndPercentage) {
  shotName = "loading";
  // Two of the loading screen's five seconds make 40 points.
  SHOOT("Loading", 2.0);  // 40 points
  expectText("LoadingLabel", white, 400);
  expectText("LoadingProgress", gold, 150);
  EXPECT_EQ(engine::GameObject::Find("LoadingProgress")->GetComponent<engine::ui::Text>()->text, "40%");
  expectAt(pointIn("LoadingBar", 0.3f, 0.5f), orange, "the bar up to 40%");
  expectAt(pointIn("LoadingBar", 0.7f, 0.5f), dark, "the empty part of the bar");
}

TEST_F(FrontendScreens, MainMenuShowsTitleBalanceAndButtons) {
  shotName = "main_menu";
  SHOOT("MainMenu", 1.4, [](app::Session& s) {
    playFor(s, 0.6);  // the offer panel has opened
    tap("ShopContinueButton");
  });
  expectText("Title", gold, 2000);
  expectText("MainMenuCashText", white, 150);
  expectAt(pointIn("PlayButton", 0.1f, 0.5f), green, "the PLAY button");
  expectText("PlayButtonLabel", white, 300);
  expectAt(pointIn("QuitButton", 0.08f, 0.5f), red, "the QUIT button");
  expectText("SettingsButtonLabel", white, 100);
}

TEST_F(FrontendScreens, SettingsPanelShowsSliderTogglesAndQuality) {
  shotName = "settings";
  // Two waits of 0.6 seconds use up 1.2 of the 1.4, so the settings panel has about 0.2 seconds to
  // appear before the picture.
  SHOOT("MainMenu", 1.4, [](app::Session& s) {
    playFor(s, 0.6);
    tap("ShopContinueButton");
    playFor(s, 0.6);
    tap("SettingsButton");
  });
  expectText("SettingsTitle", gold, 800);
  expectText("SensitivityLabel", white, 200);
  expectText("SensitivityValue", gold, 40);
  expectAt(pointIn("SensitivitySlider", 0.1f, 0.5f), orange, "the slider's fill up to 2");
  expectAt(pointIn("MusicButton", 0.1f, 0.5f), green, "the music toggle, on");
  expectText("MusicOnText", white, 60);
  expectAt(pointIn("LowSelected", 0.5f, 0.04f), gold, "the mark of the chosen quality");
  expectText("HighQualityLabel", white, 60);
}

TEST_F(FrontendScreens, ModeSelectionShowsTheChosenDayAndTheLockedNight) {
  shotName = "mode_selection";
  SHOOT("ModeSelection", 1.0);
  expectText("Title", gold, 1200);
  // Two percent below the top edge lands on the highlight's rim rather than on the card it
  // surrounds.
  expectAt(pointIn("DaySelected", 0.5f, 0.02f), gold, "the highlight around the day card");
  expectText("videoText", white, 200);
  expectAt(pointIn("VideoBadge", 0.05f, 0.5f), green, "the video badge over the night card");
  expectAt(pointIn("NextButton", 0.1f, 0.5f), green, "the NEXT button");
  expectText("DayLabel", white, 150);
}

}  // namespace

// The station's weather on a small yard: a sand ground, a red box and the sun, lit by day
// and by night as the chosen mode says.
namespace {

// The weather is built last, so it has the final say over the sun's angle and the fog set just
// before it.
void buildYard() {
  using namespace engine;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 3, -12});
  // The view direction is target minus position, here (0, -2, 12): ahead and slightly down, which
  // puts sky at the top of the picture and ground at the bottom.
  cam->transform().setRotation(Quat::LookRotation(Vec3{0, 1, 0} - Vec3{0, 3, -12}));
  cam->AddComponent<Camera>()->farClipPlane = 300;
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().setEulerAngles({48, -35, 0});
  sun->AddComponent<Light>();
  scenes::shape({.name = "Ground", .mesh = MeshKind::Plane, .size = {80, 1, 80}, .color = {0.80f, 0.70f, 0.52f, 1}});
  // A box three units high centred at 1.5 stands exactly on the ground.
  scenes::shape({.name = "Shop", .mesh = MeshKind::Box, .position = {0, 1.5f, 4}, .size = {6, 3, 3},
                 .color = {0.85f, 0.20f, 0.15f, 1}});
  RenderSettings::setFogMode(FogMode::ExponentialSquared);
  RenderSettings::setFogDensity(0.0045f);
  RenderSettings::setFogColor({0.93f, 0.86f, 0.74f, 1});
  scenes::frontend::buildStationWeather(sun);
}

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(FrontendScreens, NightLooksNightAndDayLooksDay) {
  Png shots[2];
  for (int mode : {0, 1}) {
    shotName = mode == 0 ? "weather_day" : "weather_night";
    // Splash only gets the session started; the yard replaces it before the first rendered frame.
    // The mode has to be stored before loadSceneNow, because the yard's builder applies the
    // weather while loading.
    bool ok = shoot("Splash", 0.05, [mode](app::Session& s) {
      engine::Prefs::SetInt("WeatherSelect", mode);
      s.runtime().registerScene("Yard", buildYard);
      s.runtime().loadSceneNow("Yard");
    });
    if (!ok) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
    // A copy, because the next shoot() loads its picture into the same member.
    shots[mode] = png;
    // shoot() starts a new session before it replaces the old one, so without this reset two would
    // be alive at once.
    session.reset();
  }
  const Png& day = shots[0];
  const Png& night = shots[1];
  // All samples lie on the middle column: row 10 is sky, row 690 the ground close to the camera,
  // row 330 the box.
  Color daySky = day.at(640, 10), nightSky = night.at(640, 10);
  EXPECT_GT(luminance(daySky), 0.4f) << describe(daySky);
  EXPECT_GT(daySky.b, daySky.r) << "a blue day sky, got " << describe(daySky);
  EXPECT_LT(luminance(nightSky), 0.08f) << "a dark night sky, got " << describe(nightSky);
  Color dayGround = day.at(640, 690), nightGround = night.at(640, 690);
  // Compared as a ratio, so the check follows the day's brightness: a day ground of 0.6 needs a
  // night ground below 0.3.
  EXPECT_LT(luminance(nightGround), 0.5f * luminance(dayGround))
      << "the ground at night " << describe(nightGround) << " against day " << describe(dayGround);
  Color dayShop = day.at(640, 330), nightShop = night.at(640, 330);  // the red box
  EXPECT_LT(luminance(nightShop), 0.6f * luminance(dayShop))
      << "the shop at night " << describe(nightShop) << " against day " << describe(dayShop);
}

}  // namespace
