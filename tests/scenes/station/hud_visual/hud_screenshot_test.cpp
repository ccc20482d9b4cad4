// Screenshots of the station's HUD: the crosshair and the pole's button while the player
// looks at the pole, and the pause menu over a station whose game time has stopped.
// With GS_KEEP_SHOTS naming a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/core/hud/uihandler.h"
#include "game/core/station/player_raycast_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/support/station_shot.h"

namespace {

using engine::Color;
using test_support::object;

// Presses a HUD button through the UI's pointer once the given real time has passed.
class PressAt : public engine::Component {
  GS_COMPONENT(PressAt)
 public:
  std::string button;
  float at = 0;
  bool pressed = false;
  void Update() override {
    // Real time is used because game time stops once the pause is on; the flag keeps the button
    // from being clicked a second time.
    if (pressed || engine::Time::unscaledTime() < at) return;
    // Keeps the click's own result, so a click that is refused is tried again on the next frame.
    pressed = engine::ui::EventSystem::get().click(button);
  }
};
GS_NO_METHODS(PressAt)

class HudScreenshot : public test_support::StationShot {
 protected:
  HudScreenshot() : StationShot("gs-hud-visual") {}
  app::Options options(double at) { return test_support::openStationShot(7, dir, at); }
};

// Green needs red below 0.35 and the next test needs it above 0.6, so no pixel counts as both and
// the red share can be required to be exactly zero.
bool green(Color c) { return c.g > 0.6f && c.r < 0.35f && c.b < 0.35f; }
bool red(Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }

TEST_F(HudScreenshot, AimingAtThePoleShowsTheGreenCrossHairAndThePoleButton) {
  ASSERT_TRUE(start(options(1.0)));
  engine::GameObject* player = object("Player");
  ASSERT_NE(player, nullptr);
  // The player is placed after start has built the station and before shoot runs it, so the aim
  // has the frames up to the picture to take effect.
  player->transform().setPosition(scenes::station::kPolePos + engine::Vec3{2.2f, 0.05f, 0.6f});
  player->GetComponent<kits::FirstPersonController>()->lookAt(object("Pole")->transform().position());
  if (!shoot("aim_on_pole.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";

  ASSERT_TRUE(object("PoleBtn")->activeInHierarchy());
  engine::ui::Rect cross = engine::ui::ScreenRect(*object("CrossHair"));
  EXPECT_NEAR(cross.w, 15.0f, 0.5f);
  EXPECT_GT(png.share(cross, green), 0.15f) << "the crosshair is drawn green";
  EXPECT_EQ(png.share(cross, red), 0.0f) << "and nothing of it red";

  engine::ui::Rect button = engine::ui::ScreenRect(*object("PoleBtn"));
  // White cannot pass as blue here, since blue must lead red by 0.4; the face and its label are
  // therefore measured apart.
  EXPECT_GT(png.share(button, [](Color c) { return c.b > c.r + 0.4f && c.b > 0.7f; }), 0.5f)
      << "the pole's blue action button is on the screen";
  EXPECT_GT(png.share(button, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 0.02f)
      << "with its white label";
}

TEST_F(HudScreenshot, ThePauseMenuLiesOverAFrozenStation) {
  // The picture is taken at 2 s and the press comes at 0.5 s, which leaves the menu about 1.5 s to
  // open.
  ASSERT_TRUE(start(options(2.0)));
  auto* presser = engine::GameObject::Create("Presser")->AddComponent<PressAt>();
  presser->button = "PauseBtn";
  presser->at = 0.5f;
  if (!shoot("pause_menu.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";

  ASSERT_TRUE(presser->pressed);
  EXPECT_TRUE(UIHANDLER::instance->Pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The 0.05 above the press time allows for the frame in which the click lands. With the next
  // check it shows real time running on to the shot while game time stood still.
  EXPECT_LT(engine::Time::time(), 0.55f) << "game time stopped at the press";
  EXPECT_GE(engine::Time::unscaledTime(), 1.99f);

  auto face = [&](const char* name) { return engine::ui::ScreenRect(*object(name)); };
  // Channels are compared with each other rather than with fixed levels, so the hue decides and
  // not the exact shade.
  EXPECT_GT(png.share(face("ResumeBtn"), [](Color c) { return c.g > c.r + 0.25f && c.g > c.b + 0.2f; }), 0.5f)
      << "the green Resume button";
  EXPECT_GT(png.share(face("HomeBtn"), [](Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }), 0.5f)
      << "the red Home button";
  EXPECT_GT(png.share(face("PauseBG"), [](Color c) { return c.b > c.r && c.r < 0.25f; }), 0.6f)
      << "on the dark blue menu";
  // The station shows through the dimming around the menu.
  Color sky = png.at(800, 20);
  // Both halves are needed: blue leading red shows the sky is still visible, and the upper limit
  // shows it is darkened. A pixel of (0.2, 0.3, 0.4) passes, while one with blue at 0.8 fails.
  EXPECT_TRUE(sky.b > sky.r + 0.05f && sky.b < 0.55f) << "dimmed sky, got (" << sky.r << ", " << sky.g << ", "
                                                      << sky.b << ")";
}

}  // namespace
