// The scene graph played through the screens' own buttons: splash, menu, loading, mode
// selection, station, and back.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/frontend/sound/sound_manager.h"
#include "tests/scenes/frontend/flow/flow_fixture.h"

namespace flowtest {
namespace {

// Plays whole scenes by name, advancing game time with play() and pressing buttons with tap(),
// then checks which scenes followed, what was stored and what the labels say. Control passes
// between scenes through the NextSceneName preference: a button stores a key, the Loading scene
// runs for about five seconds and then opens the scene that key stands for. Panels take game time
// to open, so a tap often needs a play() before it. A missing object gives a null text here, which
// is why some callers assert before reading it.
ui::Text* textNamed(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go ? go->GetComponent<ui::Text>() : nullptr;
}

TEST_F(SceneFlowTest, TheRunStartsAtTheSplashWhichOpensTheMenuOnceAfterEightSeconds) {
  ASSERT_STREQ(scenes::firstSceneName(), "Splash");
  ASSERT_TRUE(rt.hasScene("Demo")) << "the demo scene stays available by name";
  start(scenes::firstSceneName());
  play(4.0);
  ASSERT_NE(textNamed("Percentage"), nullptr);
  // Four of the splash's eight seconds have passed, so the bar stands at half.
  EXPECT_EQ(textNamed("Percentage")->text, "50%");
  // This runs to twelve seconds, four past the expected change, so a second load of the menu would
  // show up as an extra entry in sceneNames().
  play(8.0);
  ASSERT_EQ(sceneNames(), std::vector<std::string>{"MainMenu"});
  EXPECT_NEAR(changes[0].at, 8.0, 2 * kFrame);
  EXPECT_EQ(Prefs::GetInt("Coins"), 500) << "the first-run grant";
  ASSERT_NE(textNamed("MainMenuCashText"), nullptr);
  EXPECT_EQ(textNamed("MainMenuCashText")->text, "$500");
}

TEST_F(SceneFlowTest, PlayThenNextLeadThroughTheLoadingScreenToTheStation) {
  start("MainMenu");
  play(0.6);  // the offer panel opens over the menu
  tap("ShopContinueButton");
  play(0.6);
  tap("PlayButton");
  play(0.1);
  ASSERT_EQ(sceneNames(), std::vector<std::string>{"Loading"});
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "ModeSelectionLoading");
  EXPECT_NEAR(playUntil("ModeSelection", 6.0), 5.0, 0.1);
  EXPECT_EQ(AdFacade().interstitialRequests(), 1) << "the loading screen offers one interstitial";

  play(0.2);
  ASSERT_NE(textNamed("videoText"), nullptr);
  EXPECT_EQ(textNamed("videoText")->text, "WATCH 2 VIDEOS TO UNLOCK");
  // Stores night first; without it the 0 expected below could simply be the value of a key nobody
  // wrote.
  Prefs::SetInt("WeatherSelect", 1);
  tap("NextButton");
  play(0.1);
  EXPECT_EQ(Prefs::GetInt("WeatherSelect"), 0) << "Next without a choice stores day";
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "GamePlayLoading");
  EXPECT_NEAR(playUntil("DeserScene", 6.0), 5.0, 0.1);
  // The list holds only the changes after start(), so the MainMenu the test began in is absent.
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Loading", "ModeSelection", "Loading", "DeserScene"}));
}

TEST_F(SceneFlowTest, BackFromTheModeSelectionReturnsToTheMenuThroughTheLoadingScreen) {
  start("ModeSelection");
  play(0.2);
  tap("BackButton");
  play(0.1);
  EXPECT_EQ(rt.activeSceneName(), "Loading");
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "MainMenuLoading");
  EXPECT_NEAR(playUntil("MainMenu", 6.0), 5.0, 0.1);
}

TEST_F(SceneFlowTest, TheLockedModeNeedsTwoVideosAndStaysOpenOnLaterVisits) {
  start("ModeSelection");
  play(0.2);
  // The lock covers the night card: a tap there asks for a video instead.
  LogCapture log;
  // Calls click directly because a refusal is the expected outcome here.
  EXPECT_FALSE(ui::EventSystem::get().click("NightMode"));
  EXPECT_TRUE(log.contains("is covered by 'VideoButton"));
  tap("VideoButton");
  EXPECT_EQ(AdFacade().adId, 7);
  // The tap only requests the video; the unlock count moves when the completion is reported, so
  // each of the two rounds needs both calls.
  AdFacade().RewardedVideoComplete();  // the network reports the reward
  EXPECT_EQ(textNamed("videoText")->text, "WATCH VIDEO TO UNLOCK");
  tap("VideoButton");
  AdFacade().RewardedVideoComplete();
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 2);
  EXPECT_EQ(GameObject::Find("VideoButton"), nullptr) << "the lock is gone";

  tap("NightMode");
  tap("NextButton");
  EXPECT_EQ(Prefs::GetInt("WeatherSelect"), 1);
  // Loads the scene again in the same run, so the open lock has to come from the stored count of
  // 2.
  rt.LoadScene("ModeSelection");
  play(0.2);
  EXPECT_EQ(GameObject::Find("VideoButton"), nullptr) << "and stays gone on the next visit";
  tap("NightMode");
}

TEST_F(SceneFlowTest, HomeFromTheStationPassesTheLoadingScreenToAMenuWithMusicOff) {
  start("DeserScene");
  play(1.0);
  tap("PauseBtn");
  play(0.6);  // the pause menu's buttons grow in on real time
  tap("HomeBtn");
  play(0.1);
  EXPECT_EQ(rt.activeSceneName(), "Loading");
  // Counted once Loading is already active, so the single extra request must fall between here and
  // the menu.
  int interstitials = AdFacade().interstitialRequests();
  EXPECT_NEAR(playUntil("MainMenu", 6.0), 5.0, 0.1);
  EXPECT_EQ(AdFacade().interstitialRequests(), interstitials + 1) << "the loading screen offers one on the way";

  play(0.2);
  // The station switched music off; the menu stays silent and its toggle shows off.
  SoundManager* sound = SoundManager::Instance();
  EXPECT_FALSE(sound->MusicEnabled());
  EXPECT_FALSE(sound->background()->isPlaying());
  play(0.5);
  // The offer panel opens over the menu on this visit too and has to be closed before the settings
  // can be reached.
  tap("ShopContinueButton");
  play(0.6);
  tap("SettingsButton");
  EXPECT_NE(GameObject::Find("MusicOffText"), nullptr);
  EXPECT_EQ(GameObject::Find("MusicOnText"), nullptr);
  tap("MusicButton");
  EXPECT_TRUE(sound->MusicEnabled());
  EXPECT_TRUE(sound->background()->isPlaying()) << "pressing the toggle brings the menu music back";
  EXPECT_NE(GameObject::Find("MusicOnText"), nullptr);
}

// One stored key and the scene it should lead to. When stored is false the preference is left
// unwritten and value is ignored; name becomes the suffix of the test's name, so it must be unique
// and free of spaces.
struct HandOverCase {
  const char* name;
  bool stored;
  const char* value;
  const char* target;
};

class HandOver : public SceneFlowTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, TheLoadingScreenGoesWhereTheKeySaysOrToTheModeSelection) {
  if (GetParam().stored) Prefs::SetString("NextSceneName", GetParam().value);
  start("Loading");
  EXPECT_NEAR(playUntil(GetParam().target, 6.0), 5.0, 0.1);
  EXPECT_EQ(rt.activeSceneName(), GetParam().target);
}

// The last two cases share the fallback: no key at all, and a key that differs only in its first
// letter's case, which shows that the match is case sensitive.
INSTANTIATE_TEST_SUITE_P(Keys, HandOver,
                         ::testing::Values(HandOverCase{"GamePlay", true, "GamePlayLoading", "DeserScene"},
                                           HandOverCase{"MainMenu", true, "MainMenuLoading", "MainMenu"},
                                           HandOverCase{"Missing", false, "", "ModeSelection"},
                                           HandOverCase{"OtherCase", true, "gamePlayLoading", "ModeSelection"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlowTest, TheSettingsPanelChangesTheStoredSensitivityAndQuitEndsTheRun) {
  start("MainMenu");
  play(0.6);
  tap("ShopContinueButton");
  play(0.6);
  tap("SettingsButton");
  play(0.1);
  EXPECT_EQ(textNamed("SensitivityValue")->text, "2");
  // The cast is unchecked, so the name must belong to a slider; the assertion catches only a
  // missing one.
  auto* slider = static_cast<ui::Slider*>(ui::EventSystem::find("SensitivitySlider"));
  ASSERT_NE(slider, nullptr);
  // 1.0 is the right end of the track, and the preference then holds 5: it stores the slider's own
  // units, not the normalized fraction.
  slider->setNormalizedValue(1.0f);
  play(0.1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SliderValue"), 5.0f);
  EXPECT_EQ(textNamed("SensitivityValue")->text, "5");
  tap("UltraQuality");
  EXPECT_EQ(Prefs::GetInt("QualitySelet"), 2);
  // The stored choice and the engine's level are different numbers: choice 2 is applied as level
  // 4.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  tap("SettingsBackButton");
  tap("QuitButton");
  tap("QuitYesButton");
  play(0.1);
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_FALSE(store->dirty()) << "the store was flushed";
}

}  // namespace
}  // namespace flowtest
