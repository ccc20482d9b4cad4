// A screenshot of the computer's screen opened from behind the counter through its action
// button: the six menu buttons scaled in over the dark screen. With GS_KEEP_SHOTS naming
// a folder, the picture is kept there.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "tests/support/station_shot.h"

namespace {

using engine::Color;
using test_support::object;

// Presses a HUD button through the UI's pointer once the given real time has passed.
class PressComputerAt : public engine::Component {
  GS_COMPONENT(PressComputerAt)
 public:
  float at = 0;
  bool pressed = false;
  void Update() override {
    if (pressed || engine::Time::unscaledTime() < at) return;
    pressed = engine::ui::EventSystem::get().click("ComputerBtn");
  }
};
GS_NO_METHODS(PressComputerAt)

class ComputerScreenshot : public test_support::StationShot {
 protected:
  ComputerScreenshot() : StationShot("gs-computer-visual") {}
};

TEST_F(ComputerScreenshot, TheComputersMenuOpensOverTheStation) {
  ASSERT_TRUE(start(test_support::openStationShot(7, dir, 2.0)));
  ASSERT_NO_FATAL_FAILURE(test_support::standBehindTheCounter());
  auto* presser = engine::GameObject::Create("Presser")->AddComponent<PressComputerAt>();
  presser->at = 0.5f;
  if (!shoot("computer_menu.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  ASSERT_GT(png.w, 0) << "the screenshot is read back";

  ASSERT_TRUE(presser->pressed) << "the computer's button was on show behind the counter";
  ASSERT_TRUE(object("ComputerPannel")->activeInHierarchy());
  auto face = [](const char* name) { return engine::ui::ScreenRect(*object(name)); };
  auto blueFace = [](Color c) { return c.b > c.r + 0.15f && c.b > 0.3f && c.r < 0.3f; };
  for (const char* name : {"BasketBtn", "BacodeBtn", "StockBtn", "GasBtn", "paintBtn", "PaintChangeBtn"}) {
    EXPECT_GT(face(name).w, 200.0f) << name << " is scaled in";
    EXPECT_GT(png.share(face(name), blueFace), 0.4f) << name << " is drawn on the screen";
  }
  EXPECT_GT(png.share(face("ComputerBackBtn"), [](Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }), 0.4f)
      << "the red Back button";
  Color corner = png.at(30, 400);
  EXPECT_TRUE(corner.r < 0.15f && corner.b < 0.25f) << "the dark screen covers the station, got (" << corner.r << ", "
                                                    << corner.g << ", " << corner.b << ")";
}

}  // namespace
