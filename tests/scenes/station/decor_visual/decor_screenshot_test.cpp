// Screenshots of the decoration in a real window: the colour shop opened on the computer
// with its picker moved, and the shop's back wall after the purchase with two pictures hung.
// With GS_KEEP_SHOTS naming a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/support/station_shot.h"

namespace {

using engine::Color;
using engine::Vec3;
using test_support::object;

// Presses the named buttons through the UI's pointer, each once its real time has come;
// then turns the player to `lookAt` when that step comes.
class PressInTurn : public engine::Component {
  GS_COMPONENT(PressInTurn)
 public:
  struct Step {
    float at;
    std::string button;  // empty: look at `lookAt`
  };
  std::vector<Step> steps;
  Vec3 lookAt{};
  std::vector<std::string> missed;
  size_t next = 0;
  void Update() override {
    while (next < steps.size() && engine::Time::unscaledTime() >= steps[next].at) {
      const Step& s = steps[next++];
      if (s.button.empty()) {
        object("Player")->GetComponent<kits::FirstPersonController>()->lookAt(lookAt);
      } else if (!engine::ui::EventSystem::get().click(s.button)) {
        missed.push_back(s.button);
      }
    }
  }
};
GS_NO_METHODS(PressInTurn)

constexpr Color kTeal{0.25f, 0.5f, 0.5f};  // hue a half, saturation and value a half each
bool tealish(Color c) { return c.g > c.r + 0.08f && c.b > c.r + 0.08f && std::abs(c.g - c.b) < 0.12f; }

class DecorScreenshot : public test_support::StationShot {
 protected:
  DecorScreenshot() : StationShot("gs-decor-visual") {}

  PressInTurn* driver = nullptr;
  bool windowed = false;

  // The station with its chain done and 100 coins, the player behind the counter facing the
  // computer, the steps pressed in turn, and the frame at `shotAt`, kept as `keepAs`.
  void play(std::vector<PressInTurn::Step> steps, double shotAt, const char* keepAs, Vec3 lookAt = {}) {
    ASSERT_TRUE(start(test_support::openStationShot(
        7, dir, shotAt, {{"Coins", 100}, {"pictureunlock1", 1}, {"pictureunlock2", 1}})));
    ASSERT_NO_FATAL_FAILURE(test_support::standBehindTheCounter());
    driver = engine::GameObject::Create("Driver")->AddComponent<PressInTurn>();
    driver->steps = std::move(steps);
    driver->lookAt = lookAt;
    windowed = shoot(keepAs);
  }
};

const std::vector<PressInTurn::Step> kPickTeal = {
    {0.5f, "ComputerBtn"}, {1.4f, "PaintChangeBtn"}, {1.7f, "Hue"}, {1.8f, "SaturationValue"}};

TEST_F(DecorScreenshot, TheColourShopShowsThePickerAndPreviewsOnTheWalls) {
  play(kPickTeal, 2.3, "colour_shop.png");
  if (!windowed) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  EXPECT_TRUE(driver->missed.empty()) << "missed " << driver->missed.front();
  auto rect = [](const char* name) { return engine::ui::ScreenRect(*object(name)); };
  const engine::ui::Rect square = rect("SaturationValue");
  const Color topLeft = png.at(static_cast<int>(square.x + 6), static_cast<int>(square.y + 6));
  EXPECT_GT(topLeft.r + topLeft.g + topLeft.b, 2.6f) << "white at the square's top left";
  const Color bottom = png.at(static_cast<int>(square.center().x), static_cast<int>(square.yMax() - 4));
  EXPECT_LT(bottom.r + bottom.g + bottom.b, 0.2f) << "black along its bottom";
  const engine::ui::Rect bar = rect("Hue");
  const Color foot = png.at(static_cast<int>(bar.center().x), static_cast<int>(bar.yMax() - 4));
  EXPECT_TRUE(foot.r > 0.8f && foot.g < 0.3f) << "red at the hue bar's foot";
  EXPECT_GT(png.share(rect("Preview"), [](Color c) { return std::abs(c.r - kTeal.r) < 0.06f &&
                                                          std::abs(c.g - kTeal.g) < 0.06f &&
                                                          std::abs(c.b - kTeal.b) < 0.06f; }),
            0.8f)
      << "the swatch shows the picked colour";
  EXPECT_GT(png.share(rect("BuyButton"), [](Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }), 0.3f)
      << "the green buy button";
  // The view of the inside walls beside the shop's box, in the preview colour.
  EXPECT_GT(png.share({700, 200, 500, 150}, tealish), 0.3f) << "the walls preview the colour";
}

TEST_F(DecorScreenshot, TheBoughtColourIsOnTheWallWithTwoPicturesHung) {
  std::vector<PressInTurn::Step> steps = kPickTeal;
  steps.push_back({2.1f, "BuyButton"});
  steps.push_back({2.4f, "InsidePaintBackBtn"});
  steps.push_back({2.6f, ""});
  play(steps, 3.2, "wall_pictures.png", {54, 2.9f, scenes::station::kShopMaxZ});
  if (!windowed) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  EXPECT_TRUE(driver->missed.empty()) << "missed " << driver->missed.front();
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(&cam->gameObject(), object("PlayerCamera")) << "back to the player's eye";
  EXPECT_GT(png.share({0, 200, 1280, 300}, tealish), 0.25f) << "the bought colour on the back wall";
  // Each hung picture covers the wall where it hangs: few teal pixels on its face.
  for (const char* name : {"WallPicture1", "WallPicture2"}) {
    const Vec3 at = object(name)->transform().position();
    const Vec3 s = cam->WorldToScreenPoint(at);
    ASSERT_GT(s.z, 0) << name << " is in front of the player";
    const engine::ui::Rect face{s.x - 4, s.y - 4, 8, 8};
    EXPECT_LT(png.share(face, tealish), 0.2f) << name << " shows its painting, not the wall";
  }
}

}  // namespace
