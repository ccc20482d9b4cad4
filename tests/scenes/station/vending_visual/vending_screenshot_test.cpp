// A screenshot of the first vending machine in use: bought through its for-sale spot, its
// first customer has paid and gone, the next one stands at the machine, and the coin token
// floats over it with the amount. Played by a script, as a player would. With
// GS_KEEP_SHOTS naming a folder, the picture is kept there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/session.h"
#include "app/script/session_script.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/vending/vending_customer.h"
#include "game/vending/vending_machine_handler.h"
#include "tests/support/station_shot.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using test_support::describe;
using test_support::object;
using test_support::Png;

class VendingScreenshot : public ::testing::Test {
 protected:
  test_support::ScratchDir scratch{"gs-vending-visual"};
  fs::path dir = scratch.path();
};

TEST_F(VendingScreenshot, AMachineInUseShowsItsCoinToken) {
  const fs::path shot = dir / "vending.png";
  {
    std::ofstream script(dir / "play.script");
    script << "walk-to 65.5 125.7\nwait 0.5\npress UnlockBtn\nwait 0.5\nwalk-to 64 122.5\n"
              "face VendingMachine0Door\nwait 62\nscreenshot "
           << shot.string() << "\n";
  }
  app::Options o;
  o.scene = "DeserScene";
  o.seed = 5;
  o.dataDir = dir / "data";
  o.speed = 10;
  o.script = dir / "play.script";
  for (const char* key : test_support::kChainDone) test_support::presetInt(o, key, 1);
  test_support::presetInt(o, "firsttimepole", 1);
  test_support::presetInt(o, "Handle", 1);
  test_support::presetInt(o, "Coins", 250);
  auto started = app::Session::start(o);
  ASSERT_TRUE(started.session) << started.error;
  app::SessionScript play;
  ASSERT_TRUE(play.start(*started.session));
  if (app::runWindowed(*started.session) != 0) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  test_support::keepShot(shot, "vending.png");
  Png png;
  ASSERT_TRUE(png.load(shot)) << "the script's screenshot";

  // The state on show: a customer using the machine, coins waiting in it.
  VendingMachineHandler* vending = VendingMachineHandler::instance.get();
  ASSERT_NE(vending, nullptr);
  ASSERT_FALSE(vending->Customer.empty());
  auto* front = vending->Customer.front()->GetComponent<VendingCustomer>();
  EXPECT_TRUE(front->usingMachine()) << "the next customer is at the machine";
  const int coins = engine::Prefs::GetInt("VendingMachine0");
  EXPECT_GE(coins, 10);

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto isGold = [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f; };
  auto isMagenta = [](Color c) { return c.r > 0.45f && c.r > c.g + 0.25f && c.b > c.g + 0.1f; };
  engine::Vec3 token = cam->WorldToScreenPoint(object("VendingCoin0")->transform().position());
  ASSERT_GT(token.z, 0);
  const engine::ui::Rect around{token.x - 80, token.y - 35, 160, 70};
  EXPECT_GT(png.count(around, isGold), 300) << "the gold coin and its amount float over the machine at (" << token.x
                                            << ", " << token.y << ")";
  engine::Vec3 cabinet = cam->WorldToScreenPoint(object("Cabinet0")->transform().position() + engine::Vec3{0.3f, -0.45f, -0.55f});
  Color c = png.at(static_cast<int>(cabinet.x), static_cast<int>(cabinet.y));
  EXPECT_TRUE(isMagenta(c)) << "the drinks machine's magenta cabinet, got " << describe(c);
  EXPECT_TRUE(engine::ui::IsVisible(*object("VendingBtn"))) << "the player at the door is offered the coins";
}

}  // namespace
