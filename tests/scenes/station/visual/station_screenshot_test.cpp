// A screenshot of the station just after the intro: the forecourt, the pump, the shop and
// the task line with its yellow prefix, each where the camera and the HUD layout put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "tests/support/png_image.h"
#include "tests/support/screenshot_run.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

using test_support::Png;

using test_support::describe;

class StationScreenshot : public ::testing::Test {
 protected:
  test_support::ScratchDir scratch{"gs-station-visual"};
  fs::path dir = scratch.path();
};

TEST_F(StationScreenshot, AfterTheIntroShowsForecourtPumpShopAndTaskLine) {
  app::Options o = test_support::screenshotRun("DeserScene", 7, dir, 2.0, {{"FirstAnimation", 1}});
  auto started = app::Session::start(o);
  ASSERT_TRUE(started.session) << started.error;
  if (app::runWindowed(*started.session) != 0) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  Png png;
  ASSERT_TRUE(png.load(dir / "shot.png"));
  ASSERT_EQ(png.w, 1280);
  ASSERT_EQ(png.h, 720);

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject().name(), "PlayerCamera") << "the player's view after the intro";
  struct Probe {
    const char* object;
    engine::Vec3 offset;  // from the object's position, to hit a face the camera sees
    const char* looks;
    bool (*test)(Color);
  };
  const Probe probes[] = {
            // The morning sun stands behind the pump, so its face is a shaded red.
      {"Pump", {0, -0.4f, 0}, "red", [](Color c) { return c.r > 0.35f && c.r > c.g + 0.25f && c.r > c.b + 0.25f; }},
      {"ShopSign", {0, -0.45f, 0}, "blue", [](Color c) { return c.b > 0.45f && c.b > c.r + 0.25f; }},
      {"FrontWallEast", {-3, -1.5f, 0}, "a light shop wall",
       [](Color c) { return c.r > 0.6f && c.g > 0.55f && c.b > 0.4f && c.r >= c.b; }},
      // Not bought yet: the blue board of the middle machine's for-sale spot.
      {"VendingForSaleBoard1", {0, 0, 0}, "a blue for-sale board", [](Color c) { return c.b > c.r + 0.2f; }},
  };
  for (const Probe& p : probes) {
    engine::GameObject* go = engine::GameObject::Find(p.object);
    ASSERT_NE(go, nullptr) << p.object;
    engine::Vec3 sp = cam->WorldToScreenPoint(go->transform().position() + p.offset);
    ASSERT_GT(sp.z, 0) << p.object << " is in front of the camera";
    Color c = png.at(static_cast<int>(sp.x), static_cast<int>(sp.y));
    EXPECT_TRUE(p.test(c)) << p.object << " should look " << p.looks << " at (" << sp.x << ", " << sp.y << "), got "
                           << describe(c);
  }
  Color forecourt = png.at(820, 560);
  EXPECT_TRUE(std::abs(forecourt.r - forecourt.b) < 0.12f && forecourt.r > 0.35f && forecourt.r < 0.8f)
      << "grey concrete under the player's feet, got " << describe(forecourt);
  Color sky = png.at(800, 20);
  EXPECT_TRUE(sky.b > sky.r + 0.1f) << "blue sky at the top, got " << describe(sky);

  // "TASK : " in yellow at the start of the task line, the rest in white.
  engine::GameObject* line = engine::GameObject::Find("TaskText");
  ASSERT_NE(line, nullptr);
  engine::ui::Rect r = engine::ui::ScreenRect(*line);
  auto isYellow = [](Color c) { return c.r > 0.8f && c.g > 0.75f && c.b < 0.35f; };
  auto isWhite = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  int yellowLeft = 0, yellowRight = 0, white = 0;
  const float mid = r.x + r.w * 0.5f;
  for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
      Color c = png.at(x, y);
      if (isYellow(c)) ++(x < mid - 150 ? yellowLeft : yellowRight);
      if (isWhite(c) && x > mid - 120) ++white;
    }
  EXPECT_GT(yellowLeft, 60) << "the yellow prefix leads the line";
  EXPECT_LT(yellowRight, yellowLeft / 10) << "only the prefix is yellow";
  EXPECT_GT(white, 200) << "the prompt itself is white";
}

}  // namespace
