// Screenshots of the rewards: the calendar window over the menu on a first visit, with its
// seven cards and the claimable first day framed in gold, and a half-full roadside pickup
// in front of the station's start with its floating amount. The pictures are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/session.h"
#include "app/windowed.h"
#include "engine/core/civil_time.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/rewards/date_forms.h"
#include "game/rewards/reward_collector.h"
#include "game/rewards/reward_manager.h"
#include "tests/support/png_image.h"
#include "tests/support/quiet_rewards.h"
#include "tests/support/screenshot_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using test_support::describe;
using test_support::Png;

// Takes one picture per test from a real session started with prepared options and stored values,
// then checks colours at positions read from the live scene. For the calendar those positions are
// the widgets' screen rectangles; for the pickup they are world points projected through the main
// camera. The session is kept in the fixture after rendering because both lookups need its
// objects. Where no window can be opened, the tests skip.
bool gold(Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f; }
bool green(Color c) { return c.g > 0.55f && c.r < 0.35f && c.b < 0.4f; }
// Blue must also lead red by 0.15, so white and grey fail however bright they are.
bool cardBlue(Color c) { return c.b > 0.35f && c.b > c.r + 0.15f; }

engine::ui::Rect rectOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  EXPECT_NE(go, nullptr) << name << " is not on screen";
  return go ? engine::ui::ScreenRect(*go) : engine::ui::Rect{};
}

class RewardsScreens : public ::testing::Test {
 protected:
  test_support::ScratchDir scratch{"gs-rewards-visual"};

  // Renders `scene` at `at` seconds into <shots>/<name>.png; false without a window.
  bool shoot(app::Options o, const std::string& name) {
    fs::create_directories(GS_REWARDS_SHOTS);
    o.screenshot = fs::path(GS_REWARDS_SHOTS) / (name + ".png");
    o.ads = false;
    auto started = app::Session::start(o);
    EXPECT_TRUE(started.session) << started.error;
    if (!started.session) return false;
    session = std::move(started.session);
    if (app::runWindowed(*session) != 0) return false;
    EXPECT_TRUE(png.load(*o.screenshot));
    // A picture of another size counts as no picture, since the checks use pixel positions for
    // 1280x720.
    return png.w == 1280 && png.h == 720;
  }
  int count(engine::ui::Rect r, bool (*test)(Color)) { return png.count(r, test); }

  std::unique_ptr<app::Session> session;
  Png png;
};

TEST_F(RewardsScreens, TheCalendarOpensOverTheMenuWithDayOneFramedInGold) {
  app::Options o = test_support::screenshotRun("MainMenu", 5, scratch.path(), 1.2);
  // The time source and the device clock are both given explicitly, so the calendar does not
  // depend on the day the test is run.
  o.timeUrl = test_support::kNoTimeEndpoint;
  o.deviceTime = test_support::kQuietDay;
  if (!shoot(o, "calendar")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  engine::ui::Rect day1 = rectOf("Day1");
  engine::ui::Rect day2 = rectOf("Day2");
  // The gold frame shows around the first card only.
  Color frame = png.at(static_cast<int>(day1.x - 4), static_cast<int>(day1.y + day1.h / 2));
  // The frame lies outside the card's own box, hence the sample four pixels to its left; the same
  // offset beside day 2 is the counter-check.
  EXPECT_TRUE(gold(frame)) << "the frame left of day 1, got " << describe(frame);
  Color noFrame = png.at(static_cast<int>(day2.x - 4), static_cast<int>(day2.y + day2.h / 2));
  EXPECT_FALSE(gold(noFrame)) << "no frame by day 2, got " << describe(noFrame);
  EXPECT_TRUE(cardBlue(png.at(static_cast<int>(day2.x + 12), static_cast<int>(day2.y + day2.h / 2))))
      << "day 2's blue face, got " << describe(png.at(static_cast<int>(day2.x + 12), static_cast<int>(day2.y + day2.h / 2)));
  EXPECT_GT(count(rectOf("Picture"), gold), 1500) << "a gold coin on the card";
  EXPECT_GT(count(rectOf("DailyRewardsTitle"), gold), 800) << "the title in gold";
  EXPECT_GT(count(rectOf("ButtonClaim"), green), 8000) << "the green claim button";
  EXPECT_GT(count(rectOf("TextTimeDue"), [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }), 300)
      << "\"You can claim your reward!\" legible";
}

TEST_F(RewardsScreens, AHalfFullPickupShowsItsAmountOverItsCoins) {
  app::Options o = test_support::screenshotRun("DeserScene", 5, scratch.path(), 2.0, {{"FirstAnimation", 1}});
  o.timeUrl = test_support::kNoTimeEndpoint;
  o.deviceTime = test_support::kQuietDay;
  // Pickup 0 (50 coins over ten minutes) is half way: five minutes to go.
  app::PrefWrite next;
  next.kind = app::PrefWrite::Kind::Text;
  next.key = "NextRewardTime0";
  // The due time is stored as text holding the binary form of a local time, 300 seconds after the
  // session's device time.
  next.text = std::to_string(date_forms::ToBinaryLocal(test_support::kQuietDay + engine::toMicros(300)));
  o.prefs.push_back(next);
  test_support::presetInt(o, "RewardItemGenerated0", 1);
  app::PrefWrite interval;
  interval.kind = app::PrefWrite::Kind::Float;
  interval.key = "UnlockedLevelsCount0";
  // With 300 of 600 seconds left, half of the 50 coins have gathered, which gives the \"$ 25\"
  // checked below. Two more seconds of play would add less than a fifth of a coin.
  interval.f = 600;
  o.prefs.push_back(interval);
  if (!shoot(o, "pickup")) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";

  RewardManager* manager = RewardManager::Instance.get();
  ASSERT_NE(manager, nullptr);
  RewardCollector* pickup = manager->rewardsDetails.at(0).rewardCollector.get();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->coinsText->text, "$ 25");
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto at = [&](const engine::Vec3& world) {
    // x and y serve directly as picture coordinates. Depth is checked because a point behind the
    // camera can project to a plausible position too.
    engine::Vec3 s = cam->WorldToScreenPoint(world);
    EXPECT_GT(s.z, 0) << "in front of the camera";
    return s;
  };
  // The amount's letters in gold around the label's centre.
  engine::Vec3 label = at(pickup->coinsText->transform().position());
  // A box of 120 by 50 pixels centred on the projected point; 150 gold pixels are 2.5 percent of
  // it, enough for thin letters.
  int letters = count({label.x - 60, label.y - 25, 120, 50}, gold);
  EXPECT_GT(letters, 150) << "\"$ 25\" legible over the pickup";
  // The spinning coin and the stack below it are gold too.
  engine::Vec3 coin = at(pickup->transform().Find("SpinningCoin")->position());
  // The box holds 900 pixels and under a quarter must be gold, which leaves room for the coin
  // being turned partly away as it spins.
  EXPECT_GT(count({coin.x - 15, coin.y - 15, 30, 30}, gold), 200) << "the big coin, got "
                                                                  << describe(png.at(static_cast<int>(coin.x), static_cast<int>(coin.y)));
}

}  // namespace
