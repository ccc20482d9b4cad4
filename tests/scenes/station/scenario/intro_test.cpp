// A fresh install's first visit: the 50-second intro with the player and the touch controls
// hidden, then the first step of the task chain.
#include "station_fixture.h"

#include "engine/render/camera.h"
#include "kits/touch_controls/touch_controls_panel.h"

namespace station_test {
namespace {

using IntroTest = StationTest;

// Follows one fresh visit across the fifty-second mark. The store starts empty, so the coin grant,
// the intro and step one all come from unset keys, and FirstAnimation turns to 1 only when the
// intro has played out.
TEST_F(IntroTest, TheIntroRunsFiftySecondsThenStepOneBegins) {
  load();
  EXPECT_EQ(Prefs::GetInt("Coins"), 500) << "the first-run grant comes with the station too";
  EXPECT_EQ(Prefs::GetInt("FirstTimeCoin"), 1);

  // Run at both ends of the intro, so a change that comes too early fails the second call. The
  // ASSERT protects the camera dereference below it, and on failure leaves this lambda, not the
  // test.
  auto duringIntro = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(shown("Player"));
    EXPECT_FALSE(shown("TouchControlsPanel"));
    EXPECT_FALSE(find("NavigationCanvas")->GetComponent<ui::Canvas>()->enabled());
    EXPECT_TRUE(shown("StartingAnimation"));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name(), "IntroCamera");
    EXPECT_FALSE(ads().topBannerShown());
    EXPECT_EQ(Prefs::GetInt("FirstAnimation"), 0);
    EXPECT_EQ(taskLine(), "");
    EXPECT_NE(guideTarget(), "Computer");
  };
  duringIntro("at the start");
  Vec3 from = find("IntroCamera")->transform().position();
  // Together with the single frame run by load this stops at about 49.92 s, and the 0.2 s further
  // down crosses to about 50.12 s, which pins the switch between the two.
  run(49.9);
  duringIntro("just before 50 s");
  EXPECT_GT(Distance(from, find("IntroCamera")->transform().position()), 50) << "the camera flies over the station";

  run(0.2);
  EXPECT_TRUE(shown("Player"));
  EXPECT_TRUE(shown("TouchControlsPanel"));
  EXPECT_TRUE(find("NavigationCanvas")->GetComponent<ui::Canvas>()->enabled());
  EXPECT_FALSE(shown("StartingAnimation"));
  EXPECT_EQ(Camera::main()->gameObject().name(), "PlayerCamera");
  EXPECT_EQ(Prefs::GetInt("FirstAnimation"), 1);
  EXPECT_EQ(taskLine(), "<color=yellow>TASK : </color>Go To Computer and Order Dust Bin");
  // The raw text keeps its colour tags, as the line above expects, while plainText drops them.
  EXPECT_EQ(handler().TaskText->plainText(), "TASK : Go To Computer and Order Dust Bin");
  EXPECT_EQ(guideTarget(), "Computer") << "the guide path leads to the computer";
  EXPECT_TRUE(clickable(0));
  EXPECT_TRUE(highlight(0)->activeSelf());
  EXPECT_TRUE(ads().topBannerShown());
  EXPECT_TRUE(AdsManager::instance->isActiveAndEnabled());
}

TEST_F(IntroTest, LeavingDuringTheIntroPlaysItAgainNextTime) {
  load();
  run(30);
  // Leaves after 30 s with the same store installed, so FirstAnimation is still 0 for the next
  // load.
  ASSERT_TRUE(rt.loadSceneNow("Empty"));
  rt.step(kFrame);
  load();
  EXPECT_TRUE(shown("StartingAnimation"));
  EXPECT_FALSE(shown("Player"));
  // Had the first visit's 30 s counted, the intro would have ended 20 s into this one.
  run(49);
  EXPECT_EQ(Prefs::GetInt("FirstAnimation"), 0) << "the 50 s count again from this visit's start";
  run(1.1);
  EXPECT_EQ(Prefs::GetInt("FirstAnimation"), 1);
}

TEST_F(IntroTest, TheIntroLastsFiftySecondsOfGameTime) {
  load();
  run(20);
  // The 60 s run at scale 0 must add nothing: 20 s before it and 30.1 s after make 50.1 s of game
  // time.
  Time::setTimeScale(0);
  run(60);
  EXPECT_TRUE(shown("StartingAnimation")) << "a paused game holds the intro";
  Time::setTimeScale(1);
  run(30.1);
  EXPECT_FALSE(shown("StartingAnimation"));
}

}  // namespace
}  // namespace station_test
