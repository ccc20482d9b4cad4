// Pause on real time over a stopped game, resume where timed sequences left off, Home
// through the loading screen with time running again, and the Esc key.
#include <vector>

#include "game/ads/monetization_manager_mediation.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

// A timed sequence and a delayed call on game time, as the station's managers run them.
class GameClock : public Component {
  GS_COMPONENT(GameClock)
 public:
  bool sequenceDone = false;
  bool callDone = false;
  void Start() override {
    // Both timers start here and come due after 2 s of game time, so the tests can follow a
    // coroutine wait and a delayed call side by side.
    StartCoroutine(Sequence());
    Invoke("Call", 2.0f);
  }
  void Call() { callDone = true; }

 private:
  Routine Sequence() {
    co_await wait(2.0);
    sequenceDone = true;
  }
};
// The string must match the name Start passes to Invoke, so a rename of Call has to change both
// places.
GS_METHODS(GameClock, {"Call", &GameClock::Call})

// Notes the time scale the loading screen wakes up with.
class LoadingProbe : public Component {
  GS_COMPONENT(LoadingProbe)
 public:
  // The list is static and outlives a test, which is why SetUp clears it before the Loading scene
  // can add to it.
  static inline std::vector<float> scales;
  void Awake() override { scales.push_back(Time::timeScale()); }
};
GS_NO_METHODS(LoadingProbe)

class PauseTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    LoadingProbe::scales.clear();
    rt.registerScene("Loading", [] { GameObject::Create("Loading")->AddComponent<LoadingProbe>(); });
    start();
    clock = GameObject::Create("Clock")->AddComponent<GameClock>();
    // This frame lets the clock run its Start, so both 2 s timers are already counting when a test
    // body begins.
    frame();
  }
  void TearDown() override {
    // Some tests end while the game is still paused, so the scale goes back to 1 before the base
    // fixture tears down.
    Time::setTimeScale(1);
    HudTest::TearDown();
  }
  GameClock* clock = nullptr;
};

TEST_F(PauseTest, PauseStopsGameTimeAtOnceWhileTheMenuAnimatesInOnRealTime) {
  // The count is read first and compared as a difference, so requests made during set-up do not
  // matter.
  const int asked = AdFacade().interstitialRequests();
  run(1.0);
  ui->onPausebtnClick();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(ui->Pause);
  EXPECT_TRUE(pauseCanvasOn());
  EXPECT_TRUE(ui->PausePannel->activeSelf());
  EXPECT_EQ(AdFacade().interstitialRequests(), asked + 1) << "an interstitial is asked for on every pause";

  // One step after another, each 0.3 s: background, then Home, then Resume.
  float peak = 0;
  // Stepping frame by frame is needed to see the overshoot; a single run of 0.3 s would show only
  // the settled value. Fifteen frames in 0.3 s make a frame 0.02 s.
  for (int i = 0; i < 15; ++i) {  // 0.3 s
    frame();
    peak = std::max(peak, scaleOf(ui->PauseBG));
  }
  EXPECT_NEAR(scaleOf(ui->PauseBG), 1.0f, 1e-4f);
  EXPECT_GT(peak, 1.0f) << "the in-out back ease overshoots before it settles";
  EXPECT_NEAR(scaleOf(ui->HomeBtn), 0.0f, 1e-4f);
  run(0.3);
  EXPECT_NEAR(scaleOf(ui->HomeBtn), 1.0f, 1e-4f);
  EXPECT_LT(scaleOf(ui->ResumeBtn), 0.5f);
  // The last step gets 0.32 s, one frame more than its 0.3 s, so that it has surely settled.
  run(0.32);
  EXPECT_NEAR(scaleOf(ui->ResumeBtn), 1.0f, 1e-4f);

  // Five real seconds are far more than the 2 s both timers need, yet only about 1 s of game time
  // passed before the pause.
  run(5.0);
  EXPECT_FALSE(clock->sequenceDone) << "no game time passes while paused";
  EXPECT_FALSE(clock->callDone);
}

TEST_F(PauseTest, ResumeContinuesTimedSequencesFromWhereTheyWere) {
  run(1.2);
  ui->onPausebtnClick();
  run(4.0);
  ui->Resume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ui->Pause);
  // Game time now stands near 1.2 + 0.7 = 1.9 s, just short of 2 s. The next 0.14 s brings it to
  // about 2.04 s. Had the 4 s of pause counted, both flags would be set already.
  run(0.7);
  EXPECT_FALSE(clock->sequenceDone) << "0.8 s were left of the wait when the game stopped";
  EXPECT_FALSE(clock->callDone);
  run(0.14);
  EXPECT_TRUE(clock->sequenceDone);
  EXPECT_TRUE(clock->callDone);
}

TEST_F(PauseTest, ResumeAnimatesOutInReverseAndThenTakesThePauseLayerAway) {
  ui->onPausebtnClick();
  run(1.0);
  ui->Resume();
  // The way out takes 0.3 s a step: Resume first, then Home, then the background. Panel and canvas
  // stay on until the background has shrunk.
  run(0.3);
  EXPECT_NEAR(scaleOf(ui->ResumeBtn), 0.0f, 1e-4f);
  EXPECT_NEAR(scaleOf(ui->HomeBtn), 1.0f, 1e-4f);
  EXPECT_TRUE(ui->PausePannel->activeSelf());
  run(0.3);
  EXPECT_NEAR(scaleOf(ui->HomeBtn), 0.0f, 1e-4f);
  EXPECT_TRUE(pauseCanvasOn());
  run(0.32);
  EXPECT_NEAR(scaleOf(ui->PauseBG), 0.0f, 1e-4f);
  EXPECT_FALSE(ui->PausePannel->activeSelf());
  EXPECT_FALSE(pauseCanvasOn());
}

TEST_F(PauseTest, PausingAgainDuringTheWayOutKeepsTheMenuUp) {
  ui->onPausebtnClick();
  run(1.0);
  ui->Resume();
  // At 0.4 s the Resume button is gone and Home is partly shrunk, so the new pause starts from a
  // half-closed menu. The 2 s run that follows lasts past the point, about 0.9 s after Resume,
  // where the way out would have switched the panel off.
  run(0.4);
  ui->onPausebtnClick();
  run(2.0);
  EXPECT_TRUE(ui->PausePannel->activeSelf());
  EXPECT_TRUE(pauseCanvasOn());
  EXPECT_NEAR(scaleOf(ui->PauseBG), 1.0f, 1e-4f);
  EXPECT_NEAR(scaleOf(ui->HomeBtn), 1.0f, 1e-4f);
  EXPECT_NEAR(scaleOf(ui->ResumeBtn), 1.0f, 1e-4f);
}

TEST_F(PauseTest, HomeRestoresTimeBeforeTheLoadingScreenAndNamesTheMainMenu) {
  AdFacade().ShowTopBanner();
  ui->onPausebtnClick();
  run(0.5);
  ui->Home();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AdFacade().topBannerShown());
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "MainMenuLoading");
  // The scene changes during this frame, not inside Home, so the scale must already be 1 by then.
  // Comparing the whole list also shows that the loading screen woke exactly once.
  frame();
  EXPECT_EQ(rt.activeSceneName(), "Loading");
  EXPECT_EQ(LoadingProbe::scales, (std::vector<float>{1.0f}));
}

TEST_F(PauseTest, WarningsWaitOutThePauseBeforeTheyAreCleared) {
  gph->WarningText->text = "Not Enough Coins";
  ui->WarningTextHide();
  run(1.0);
  ui->onPausebtnClick();
  run(5.0);
  EXPECT_EQ(gph->WarningText->text, "Not Enough Coins");
  ui->Resume();
  // Game time since the hide request is now 1.0 + 2.1 = 3.1 s; the 5 s of pause add nothing to it.
  run(2.1);
  EXPECT_EQ(gph->WarningText->text, "");
}

TEST_F(PauseTest, EscapeOpensAndClosesThePause) {
  Input::setKey(Key::Escape, true);
  frame();
  EXPECT_TRUE(ui->Pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Input::setKey(Key::Escape, false);
  // The key has to be seen as released before a second press can count as new.
  frames(3);
  EXPECT_TRUE(ui->Pause) << "only a new press toggles";
  Input::setKey(Key::Escape, true);
  frame();
  EXPECT_FALSE(ui->Pause);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace hudtest
