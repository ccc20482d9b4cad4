// A screenshot of the computer's screen opened from behind the counter through its action
// button: the six menu buttons scaled in over the dark screen. With GS_KEEP_SHOTS naming
// a folder, the picture is kept there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/session.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/support/png_image.h"
#include "tests/support/screenshot_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using test_support::Png;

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

engine::GameObject* object(const char* name) {
  for (engine::GameObject* go : engine::Runtime::current().objects())
    if (go->name() == name) return go;
  return nullptr;
}

TEST(ComputerScreenshot, TheComputersMenuOpensOverTheStation) {
  SoundManager::ResetForNewRun();
  test_support::ScratchDir scratch("gs-computer-visual");
  const fs::path& dir = scratch.path();
  app::Options o = test_support::screenshotRun("DeserScene", 7, dir, 2.0);
  for (const char* key : test_support::kChainDone) test_support::presetInt(o, key, 1);
  auto started = app::Session::start(o);
  ASSERT_TRUE(started.session) << started.error;
  using scenes::station::kCounterZoneCenter;
  engine::GameObject* player = object("Player");
  ASSERT_NE(player, nullptr);
  player->transform().setPosition({kCounterZoneCenter.x, 0.05f, kCounterZoneCenter.z});
  player->GetComponent<kits::FirstPersonController>()->lookAt(scenes::station::kComputerPos);
  auto* presser = engine::GameObject::Create("Presser")->AddComponent<PressComputerAt>();
  presser->at = 0.5f;
  if (app::runWindowed(*started.session) != 0) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  Png png;
  ASSERT_TRUE(png.load(dir / "shot.png"));
  if (const char* keep = std::getenv("GS_KEEP_SHOTS"))
    fs::copy_file(dir / "shot.png", fs::path(keep) / "computer_menu.png", fs::copy_options::overwrite_existing);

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
