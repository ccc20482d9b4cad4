// Screenshots of the shop's counter: a customer waiting at the head of the queue under its
// countdown with the HUD's marker, and the goods of its sale on the counter while the player
// scans them with the scanner in hand. Two moments of one visit: the same seed, one run each.
// With GS_KEEP_SHOTS naming a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/customer_handler.h"
#include "kits/touch_controls/first_person_controller.h"
#include "tests/support/station_shot.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using test_support::around;
using test_support::object;

CustomerHandler* atTheCounter() {
  for (CustomerHandler* c : engine::Runtime::current().findObjectsOfType<CustomerHandler>())
    if (c->FirstPosOccur && c->TimerStart) return c;
  return nullptr;
}

GameObject* firstGood() {
  for (GameObject* go : engine::Runtime::current().objects())
    if (go->name() == "ShopItem" && go->activeInHierarchy()) return go;
  return nullptr;
}

// Plays the player's part from behind the counter: watches the customer come to the head of
// the queue and, when asked to scan, serves it, takes the scanner and aims at a good.
class PlayTheCounter : public engine::Component {
  GS_COMPONENT(PlayTheCounter)
 public:
  bool scan = false;
  int step = 0;

  void Update() override {
    GameObject* player = object("Player");
    auto* walker = player->GetComponent<kits::FirstPersonController>();
    auto& ui = engine::ui::EventSystem::get();
    CustomerHandler* c = atTheCounter();
    switch (step) {
      case 0:
        player->transform().setPosition({63.2f, 0.05f, 139.6f});
        walker->lookAt({60, 1.2f, 135});
        step = 1;
        break;
      case 1:
        if (!c) break;
        walker->lookAt(c->transform().position() + Vec3{0, 1.1f, 0});
        step = scan ? 2 : 9;
        break;
      case 2:
        if (ui.click("CustomerIntercationBtn")) step = 3;
        break;
      case 3:
        if (ui.click("BarCodeScannerBtn")) step = 4;
        break;
      case 4:
        if (GameObject* good = firstGood()) {
          walker->lookAt(good->transform().position());
          step = 9;
        }
        break;
      default:
        break;
    }
  }
};
GS_NO_METHODS(PlayTheCounter)

class ShopScreenshot : public test_support::StationShot {
 protected:
  ShopScreenshot() : StationShot("gs-shop-visual") {}

  // Runs the window to the screenshot; false when no window can be opened here.
  bool shoot(double at, bool scan, const char* keepAs) {
    if (!start(test_support::openStationShot(
            12, dir, at, {{"firsttimepole", 1}, {"Handle", 1}, {"shopstock", 6}, {"currentstock", 3}, {"petrol", 60}})))
      return false;
    GameObject::Create("PlayTheCounter")->AddComponent<PlayTheCounter>()->scan = scan;
    return StationShot::shoot(keepAs);
  }
};

bool timerGreen(Color c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.5f; }
bool markerYellow(Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.35f; }

TEST_F(ShopScreenshot, ACustomerWaitsAtTheCounterUnderItsCountdown) {
  if (!shoot(48.0, false, "shop_customer_waiting.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  CustomerHandler* c = atTheCounter();
  ASSERT_NE(c, nullptr) << "a customer waits at the counter";
  ASSERT_TRUE(c->TimerImage->activeInHierarchy());
  EXPECT_GT(png.share(around(c->TimerImage->transform().position(), 60), timerGreen), 0.08f)
      << "the countdown ring over its head";
  EXPECT_GT(png.share(engine::ui::ScreenRect(*object("CustomerWaitingImgFill")), markerYellow), 0.15f)
      << "the HUD's waiting marker, its gauge partly run down";
}

TEST_F(ShopScreenshot, TheGoodsLieOnTheCounterWhileScanning) {
  if (!shoot(50.0, true, "shop_scanning.png")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  ASSERT_TRUE(BarCodeScannerManager::instance->barcodepick) << "the scanner is in hand";
  GameObject* good = firstGood();
  ASSERT_NE(good, nullptr) << "goods lie on the counter";
  EXPECT_TRUE(object("BarcodeScanBtn")->activeInHierarchy()) << "the scan button for the good under the aim";
  EXPECT_TRUE(object("HandBarCode")->activeInHierarchy());
  // The good's own colour (its hue, whatever the light) at the middle of the screen, inside
  // the scan crosshair's ring.
  const Color paint = good->GetComponent<engine::MeshRenderer>()->material->color;
  auto hue = [](Color c) {
    const float m = std::max({c.r, c.g, c.b, 0.01f});
    return Color{c.r / m, c.g / m, c.b / m, 1};
  };
  const Color want = hue(paint);
  Vec3 centre = engine::Camera::main()->WorldToScreenPoint(good->transform().position());
  EXPECT_GT(png.share({centre.x - 5, centre.y - 5, 10, 10},
                      [&](Color p) {
                        const Color h = hue(p);
                        return std::abs(h.r - want.r) + std::abs(h.g - want.g) + std::abs(h.b - want.b) < 0.35f;
                      }),
            0.5f)
      << "the good under the aim";
  EXPECT_GT(png.share(around(good->transform().position(), 50), [](Color p) { return p.r > 0.7f && p.g < 0.3f; }),
            0.02f)
      << "the scan crosshair's red ring";
}

}  // namespace
