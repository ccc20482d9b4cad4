// The splash's and the loading screen's fixed-time bars, their ad offers and their one
// request for the next scene.
#include <gtest/gtest.h>

#include "game/frontend/loading_handler.h"
#include "game/frontend/loading_screen.h"
#include "game/frontend/splash_loading_handler.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace fronttest {
namespace {

// Runs the splash and the loading screen on simulated time and checks how elapsed seconds become a
// bar, a percentage text, ad requests and one scene request. The splash fills in 8 seconds and
// leads to the menu; the loading screen fills in 5 and picks its target from the stored
// "NextSceneName". That text is parsed into an enumeration value when the handler starts, and the
// value is mapped to a scene when the bar is full. Each build method wires the widgets before the
// first step, where the handler starts and uses them.
class SplashTest : public FrontendTest {
 protected:
  SplashLoadingHandler* buildSplash() {
    splash = GameObject::Create("SplashLoadingHandler")->AddComponent<SplashLoadingHandler>();
    splash->LoadingBar = image("LoadingBar");
    splash->Percentage = text("Percentage");
    splash->loadingPannel = widget("loadingPannel", false);
    splash->loadingPannel->AddComponent<ui::Image>();
    splash->Images = {ui::MakeSolid("splashA", 2, 2), ui::MakeSolid("splashB", 2, 2)};
    return splash;
  }
  SplashLoadingHandler* splash = nullptr;
};

// After 3 seconds the bar holds 3 x 12.5 = 37.5 points. The text drops the fraction and shows 37%,
// while the fill is the same number divided by 100.
TEST_F(SplashTest, StartShowsAPickedPictureAndTheBarRunsTwelveAndAHalfPointsASecond) {
  buildSplash();
  rt.step(0.0001f);
  auto* picture = splash->loadingPannel->GetComponent<ui::Image>();
  EXPECT_TRUE(splash->loadingPannel->activeSelf());
  ASSERT_TRUE(picture->overrideSprite);
  // Either picture is accepted, because the test does not control which one is picked.
  EXPECT_TRUE(picture->overrideSprite == splash->Images[0] || picture->overrideSprite == splash->Images[1]);
  EXPECT_EQ(splash->Percentage->text, "0%") << "a tiny first frame";
  rt.runFor(3.0, 0.02f);
  EXPECT_NEAR(splash->Loadpercentage, 37.5f, 0.1f);
  EXPECT_EQ(splash->Percentage->text, "37%");
  EXPECT_NEAR(splash->LoadingBar->fillAmount, 0.375f, 0.001f);
}

// The runs end at about 6.9, 7.1, 8.1 and 11.1 seconds, so each event is bracketed from both
// sides. By the last one the raw value is near 139 points while the text stays at 100%.
TEST_F(SplashTest, AppOpenAdIsAskedForAtSevenSecondsAndTheMenuOnceAtEight) {
  // With no menu registered the request stays visible: a second request would log again.
  buildSplash();
  LogCapture log;
  rt.runFor(6.9, 0.1f);
  EXPECT_FALSE(log.contains("App open ad"));
  rt.runFor(0.2, 0.1f);
  EXPECT_EQ(log.count("App open ad"), 1);
  EXPECT_FALSE(splash->loadingfinish);
  rt.runFor(1.0, 0.1f);
  EXPECT_TRUE(splash->loadingfinish);
  rt.runFor(3.0, 0.1f);
  EXPECT_EQ(log.count("Scene 'MainMenu' is not registered"), 1) << "the menu is asked for exactly once";
  EXPECT_EQ(splash->Percentage->text, "100%");
  EXPECT_GT(splash->Loadpercentage, 100.0f) << "the bar is not clamped";
}

TEST_F(SplashTest, OneLongFrameAcrossTheEndShowsFullAndLoadsTheMenuInThatFrame) {
  rt.registerScene("MainMenu", [] { GameObject::Create("Menu"); });
  buildSplash();
  // 7.5 seconds gives 93.75 points, still short of the end; the next 0.9 seconds brings it to 105,
  // so full is passed without ever being hit exactly.
  rt.step(7.5f);
  EXPECT_EQ(rt.activeSceneName(), "Fixture");
  rt.step(0.9f);
  EXPECT_EQ(rt.activeSceneName(), "MainMenu");
}

class LoadingTest : public FrontendTest {
 protected:
  // One picture is enough here: with a single entry the pick is certain and can be compared
  // directly.
  LoadingHandler* buildLoading() {
    loading = GameObject::Create("LoadingHandler")->AddComponent<LoadingHandler>();
    loading->LoadingBar = image("LoadingBar");
    loading->LoadingProgress = text("LoadingProgress");
    loading->loadingPannel = widget("loadingPannel");
    loading->loadingPannel->AddComponent<ui::Image>();
    loading->Images = {ui::MakeSolid("loadA", 2, 2)};
    return loading;
  }
  LoadingHandler* loading = nullptr;
};

// What "NextSceneName" holds, and where the loading screen goes.
struct TargetCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // False leaves the key absent altogether, and the value is then not used.
  bool stored;
  const char* value;
  LoadingScreen target;
};

class LoadingTargets : public LoadingTest, public ::testing::WithParamInterface<TargetCase> {};

// Parsing happens at the handler's start, so the key has to be stored before the step. Wrong case,
// a trailing space, a scene's own name and a missing key all fall back to mode selection.
TEST_P(LoadingTargets, ExactNamesOnlyAndModeSelectionOtherwise) {
  if (GetParam().stored) Prefs::SetString("NextSceneName", GetParam().value);
  buildLoading();
  rt.step(0.01f);
  EXPECT_EQ(loading->loadingScreen, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LoadingTargets,
    ::testing::Values(TargetCase{"ModeSelection", true, "ModeSelectionLoading", LoadingScreen::ModeSelectionLoading},
                      TargetCase{"GamePlay", true, "GamePlayLoading", LoadingScreen::GamePlayLoading},
                      TargetCase{"MainMenu", true, "MainMenuLoading", LoadingScreen::MainMenuLoading},
                      TargetCase{"Missing", false, "", LoadingScreen::ModeSelectionLoading},
                      TargetCase{"OtherCase", true, "gameplayloading", LoadingScreen::ModeSelectionLoading},
                      TargetCase{"SceneNameInstead", true, "DeserScene", LoadingScreen::ModeSelectionLoading},
                      TargetCase{"TrailingSpace", true, "MainMenuLoading ", LoadingScreen::ModeSelectionLoading}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps of 0.02 seconds place the checks close around each event: 0.98 and 1.02 seconds for the
// interstitial, 4.92 and 5.12 for the scene change. At 3.02 seconds the bar stands at 3.02 / 5 =
// 0.604, shown as 60%.
TEST_F(LoadingTest, BannersAtStartInterstitialAfterOneSecondTargetAfterFive) {
  rt.registerScene("MainMenu", [] { GameObject::Create("Menu"); });
  Prefs::SetString("NextSceneName", "MainMenuLoading");
  buildLoading();
  rt.step(0.02f);
  EXPECT_TRUE(ads().topBannerShown());
  EXPECT_TRUE(ads().bigBannerShown());
  EXPECT_TRUE(loading->loadingPannel->GetComponent<ui::Image>()->overrideSprite == loading->Images[0]);
  rt.runFor(0.96, 0.02f);
  EXPECT_EQ(ads().interstitialRequests(), 0);
  rt.runFor(0.04, 0.02f);
  EXPECT_EQ(ads().interstitialRequests(), 1);
  rt.runFor(2.0, 0.02f);
  EXPECT_EQ(loading->LoadingProgress->text, "60%");
  EXPECT_NEAR(loading->LoadingBar->fillAmount, 0.604f, 0.002f);  // 3.02 s in
  rt.runFor(1.9, 0.02f);
  EXPECT_EQ(rt.activeSceneName(), "Fixture");
  rt.runFor(0.2, 0.02f);
  EXPECT_EQ(rt.activeSceneName(), "MainMenu");
  EXPECT_TRUE(ads().topBannerShown()) << "the next scene decides about the banners";
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "MainMenuLoading") << "the key keeps its value";
}

TEST_F(LoadingTest, AValueOutsideTheEnumerationLoadsNothingAndAsksOnce) {
  buildLoading();
  rt.step(0.01f);
  // Set after the first step, because the start would overwrite it with the parsed value.
  loading->loadingScreen = static_cast<LoadingScreen>(7);
  LogCapture log;
  rt.runFor(6.0, 0.1f);
  EXPECT_EQ(rt.activeSceneName(), "Fixture");
  EXPECT_EQ(loading->LoadingProgress->text, "100%");
  // No target scene is registered in this test, so a request for one would have left this message
  // in the log.
  EXPECT_FALSE(log.contains("not registered"));
}

// The instance is claimed as a handler is added and an existing one is kept. Once the first is
// destroyed and a step has run, the next handler added can claim it.
TEST_F(LoadingTest, TheFirstLoadingHandlerKeepsTheInstance) {
  LoadingHandler* first = buildLoading();
  auto* second = GameObject::Create("Copy")->AddComponent<LoadingHandler>();
  EXPECT_EQ(LoadingHandler::instance.get(), first);
  Destroy(&first->gameObject());
  rt.step(0.01f);
  auto* third = GameObject::Create("Third")->AddComponent<LoadingHandler>();
  EXPECT_EQ(LoadingHandler::instance.get(), third) << "a destroyed handler counts as none";
  (void)second;
}

// Two separate mappings are checked: the hand-over name kept in the settings and the scene it
// leads to, which differ for all three values. Parsing is case-sensitive and gives an empty result
// for an unknown name.
TEST(LoadingScreenNames, HandOverNamesAndTargets) {
  EXPECT_EQ(LoadingScreenName(LoadingScreen::ModeSelectionLoading), "ModeSelectionLoading");
  EXPECT_EQ(TargetScene(LoadingScreen::ModeSelectionLoading), "ModeSelection");
  EXPECT_EQ(TargetScene(LoadingScreen::GamePlayLoading), "DeserScene");
  EXPECT_EQ(TargetScene(LoadingScreen::MainMenuLoading), "MainMenu");
  EXPECT_EQ(static_cast<int>(LoadingScreen::MainMenuLoading), 2);
  EXPECT_EQ(ParseLoadingScreen("GamePlayLoading"), LoadingScreen::GamePlayLoading);
  EXPECT_FALSE(ParseLoadingScreen("GAMEPLAYLOADING"));
}

}  // namespace
}  // namespace fronttest
